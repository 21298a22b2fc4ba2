#pragma once

#include <QString>

// The embedded Firebird engine runs inside each process that opens a database file. Its default mode
// locks the file for one process; in SuperClassic mode the processes share it through the lock manager,
// so the program, a second window and a scheduled command can use one database at once. The mode comes
// from firebird.conf in the client's root folder, read once when the client library starts, so the
// program gives it a private root of its own (links to the installed engine, plus that setting) through
// the FIREBIRD variable before its first connection.
namespace MotorEmbutido {

// Prepares the private root and points FIREBIRD at it, and names the system's time zone in TZ when
// unset. Runs once per process; later calls do nothing.
// An explicit FIREBIRD set by the administrator is kept as it is. Without an installed engine or a
// private folder nothing changes and the engine keeps its default mode.
void prepara();

// The private root in use, or empty when prepara() left the client as it was.
QString raiz();

// The installed engine's root (holding lib, plugins, intl, firebird.msg), or empty when not found.
QString raizInstalada();

// Builds a Firebird root at `destino` from the installed one at `origem`: links to its libraries, plugins
// and messages, intl as real files, and the installed firebird.conf with `ajustes` ("Key = value" lines)
// replacing the keys they name. Returns false when any part could not be made.
bool montaRaiz(const QString& origem, const QString& destino, const QByteArray& ajustes);

// Where a connection was going, for the reasons that name it.
struct Destino {
    QString arquivo;               // the database path
    QString servidor;              // host; empty for the embedded engine
    int porta = 0;
    QString usuario;               // the account used
    bool contaInterna = false;     // the program's built-in account
    QString origemSenha = QStringLiteral("configurações User e Pass");  // where the password came from
};

// What a failed connection means for the user, in Portuguese, from the engine's own message; empty
// when the message is not one the program knows. The engine's text itself is for the error log.
QString explica(const QString& erroBanco, const Destino& destino);
QString explica(const QString& erroBanco, const QString& arquivo);

} // namespace MotorEmbutido
