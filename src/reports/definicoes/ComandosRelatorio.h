#pragma once

#include <QStringList>
#include <functional>

// The command-line entries of the report definitions:
//     colmeia report-export ID FILE.zip [--replace]
//     colmeia report-import FILE.zip [--replace]
// `args` starts with the command's name; `conecta` prepares the session and the connection.
// Exit codes: 0 done, 1 failed, 2 wrong arguments.
namespace ComandosRelatorio {

int exporta(const QStringList& args, const std::function<bool()>& conecta);
int importa(const QStringList& args, const std::function<bool()>& conecta);

} // namespace ComandosRelatorio
