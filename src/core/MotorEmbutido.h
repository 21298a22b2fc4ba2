#pragma once

#include <QString>

// The embedded Firebird engine runs inside each process that opens a database file. Its default mode
// locks the file for one process; in SuperClassic mode the processes share it through the lock manager,
// so the program, a second window and a scheduled command can use one database at once. The mode comes
// from firebird.conf in the client's root folder, read once when the client library starts, so the
// program gives it a private root of its own (links to the installed engine, plus that setting) through
// the FIREBIRD variable before its first connection.
namespace MotorEmbutido {

// Prepares the private root and points FIREBIRD at it. Runs once per process; later calls do nothing.
// An explicit FIREBIRD set by the administrator is kept as it is. Without an installed engine or a
// private folder nothing changes and the engine keeps its default mode.
void prepara();

// The private root in use, or empty when prepara() left the client as it was.
QString raiz();

// The installed engine's root (holding lib, plugins, intl, firebird.msg), or empty when not found.
QString raizInstalada();

// What a failed connection to `arquivo` means for the user, in Portuguese, from the engine's own
// message; empty when the message is not one the program knows.
QString explica(const QString& erroBanco, const QString& arquivo);

} // namespace MotorEmbutido
