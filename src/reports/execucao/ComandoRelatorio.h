#pragma once

#include <QStringList>
#include <functional>
#include <optional>

class DialogosComando;

// The command-line run of a stored report, without a display:
//     colmeia report ID --pdf|--xlsx|--html|--txt FILE [--periodo dd/mm/aaaa dd/mm/aaaa]
//                       [--data dd/mm/aaaa] [--resposta "Texto=valor"]... [--IDPESSOA 12]...
// The prompts of the report's SQL take their answers from the options; one left unanswered, or one that
// cannot stand where the SQL puts it, fails the run, naming it. The report id and the current-record
// options are refused beyond the range of the id columns. `args` starts with the command's name;
// `conecta` prepares the session and the connection. Exit codes: 0 written, 1 failed, 2 wrong arguments.
namespace ComandoRelatorio {

int executa(const QStringList& args, const std::function<bool()>& conecta);
QString uso();

// `colmeia reports`: id, title and menu of the stored reports, in columns.
int lista(const QStringList& args, const std::function<bool()>& conecta);

// An id given as an argument: a whole number from `minimo` up to the largest value of the INTEGER id
// columns. A larger number is refused rather than handed on, since the database would cut it down to
// another row's id. On nullopt `foraDoIntervalo` says the accepted range when `texto` is a whole number
// out of it, and is empty when `texto` is not a number at all.
// The prompt options at args[i] (--periodo, --data, --resposta), shared by the commands that run stored
// SQL: true when it is one, with `i` moved to its last argument and `erro` saying why a malformed one is
// refused. `comoPedir` names an unanswered prompt with the option that answers it.
bool lePergunta(const QStringList& args, int& i, DialogosComando& dialogos, QString& erro);
QString comoPedir(const QString& pergunta);

std::optional<qint64> leId(const QString& texto, qint64 minimo, QString& foraDoIntervalo);

} // namespace ComandoRelatorio
