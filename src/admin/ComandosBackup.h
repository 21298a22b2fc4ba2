#pragma once

#include <QStringList>
#include <functional>

// The command-line entries of backup and maintenance, for scheduled runs:
//     colmeia backup FILE|FOLDER
//     colmeia restore FILE DB [--replace]
//     colmeia maintenance [--rebuild]
// `args` starts with the command's name; `prepara` sets up the session (folder and settings) without
// connecting: these commands never upgrade the schema of the database they work on.
// Exit codes: 0 done, 1 failed, 2 wrong arguments. The service's lines go to the output, failures to
// the error stream.
namespace ComandosBackup {

int backup(const QStringList& args, const std::function<bool()>& prepara);
int restaura(const QStringList& args, const std::function<bool()>& prepara);
int manutencao(const QStringList& args, const std::function<bool()>& prepara);

} // namespace ComandosBackup
