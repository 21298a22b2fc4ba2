#pragma once

#include <QStringList>
#include <functional>

// The command-line run of an import definition or group, without a display and without a login:
//     colmeia import ID|NOME [--group] [--log PASTA]
// A source file that is missing fails the run, naming it. Failed rows go to the error stream and, with
// --log, to Erros_importacao_dd_mm_aaaa_hh_mm.txt in PASTA. `args` starts with the command's name;
// `conecta` prepares the session and the connection.
// Exit codes: 0 every row went in, 1 something failed, 2 wrong arguments.
namespace ComandoImportacao {

int executa(const QStringList& args, const std::function<bool()>& conecta);
QString uso();

} // namespace ComandoImportacao
