#pragma once

#include "DadosConexao.h"

#include <QString>

// The ODBC connection strings of the Access and SQL Server sources. Values typed by the user are
// brace-quoted, so none can end its field and add keywords of its own; a "}" (which FreeTDS cannot
// read inside braces) is refused, and so is an Access path holding ";" (mdbtools reads no braces).
namespace TextoConexaoOdbc {

// The drivers as Debian's odbc-mdbtools and tdsodbc register them.
inline QString driverAccess() { return QStringLiteral("MDBTools"); }
inline QString driverSqlServer() { return QStringLiteral("FreeTDS"); }

QString entreChaves(const QString& valor);

// Empty with `erro` when the path cannot be passed to the driver.
QString access(const QString& arquivo, QString* erro);
// Empty with `erro` when the port is not a port. The server may be "host\instance".
QString sqlServer(const DadosConexao& dados, QString* erro);

} // namespace TextoConexaoOdbc
