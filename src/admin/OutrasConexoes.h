#pragma once

#include <QSqlDatabase>
#include <QStringList>

// Who else is attached to the database, from the server's monitoring table: user attachments (not the
// engine's own workers), in any state, other than the asking connection. The table shows everyone's
// attachments only to the database's owner and to SYSDBA; anyone else sees just their own, so for them
// the answer cannot be trusted and is reported as unknown.
namespace OutrasConexoes {

// Number of other attachments, or -1 when this connection cannot see them all.
int conta(const QSqlDatabase& db);
// Each other attachment as "program em address" (the program's file name), or "?" when unknown.
QStringList lista(const QSqlDatabase& db);
// Whether the monitoring table shows this connection every attachment.
bool confiavel(const QSqlDatabase& db);

} // namespace OutrasConexoes
