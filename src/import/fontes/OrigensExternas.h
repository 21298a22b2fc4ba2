#pragma once

#include "CursorOrigem.h"
#include "DadosConexao.h"

#include <memory>

// The sources read through readers of their own: Access and SQL Server over ODBC, dBase-family
// tables. `dados.banco` is the file already found (Access, dBase) or the catalogue (SQL Server);
// `consulta` is the source query, or for a dBase table its filter expression. Nothing when the
// source cannot be opened; then `erro` says why, in Portuguese.
std::unique_ptr<CursorOrigem> abreOrigemExterna(const DadosConexao& dados, const QString& consulta, QString* erro);
