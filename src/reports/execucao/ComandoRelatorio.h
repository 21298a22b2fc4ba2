#pragma once

#include <QStringList>
#include <functional>

// The command-line run of a stored report, without a display:
//     colmeia report ID --pdf|--xlsx|--html|--txt FILE [--periodo dd/mm/aaaa dd/mm/aaaa]
//                       [--data dd/mm/aaaa] [--resposta "Texto=valor"]... [--IDPESSOA 12]...
// The prompts of the report's SQL take their answers from the options; one left unanswered fails the
// run, naming it. `args` starts with the command's name; `conecta` prepares the session and the
// connection. Exit codes: 0 written, 1 failed, 2 wrong arguments.
namespace ComandoRelatorio {

int executa(const QStringList& args, const std::function<bool()>& conecta);
QString uso();

} // namespace ComandoRelatorio
