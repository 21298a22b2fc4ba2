#pragma once

#include <QStringList>
#include <functional>

// The command-line run of an export definition or group, without a display:
//     colmeia export ID|NOME PASTA [--group] [--periodo dd/mm/aaaa dd/mm/aaaa] [--data dd/mm/aaaa]
//                    [--resposta "Texto=valor"]...
// The prompts of the sources' SQL take their answers from the options; one left unanswered fails the
// run, naming it. The error log goes to the error stream and to log_erros_exportacao.txt in PASTA.
// `args` starts with the command's name; `conecta` prepares the session and the connection.
// Exit codes: 0 every file written, 1 something failed, 2 wrong arguments.
namespace ComandoExportacao {

int executa(const QStringList& args, const std::function<bool()>& conecta);
QString uso();

} // namespace ComandoExportacao
