#pragma once

#include <QStringList>
#include <functional>

// The command-line entry of the reference lists:
//     colmeia import-reference cnae FILE...
//     colmeia import-reference naturezas FILE...
//     colmeia import-reference municipios FILE [STATES_FILE]
// `args` starts with the command's name; `conecta` prepares the session and the connection.
// Exit codes: 0 done, 1 failed, 2 wrong arguments.
namespace ComandosReferencia {

int importa(const QStringList& args, const std::function<bool()>& conecta);

} // namespace ComandosReferencia
