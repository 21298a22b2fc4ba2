#pragma once

#include <QList>
#include <QSqlQuery>
#include <QString>

// What the database expects in each "?" of a prepared statement, and the names of the columns it
// returns, read from the statement Qt's Firebird driver prepared (Qt keeps both to itself).
struct TipoParametro {
    short tipo = 0;      // SQL_TEXT, SQL_VARYING, SQL_LONG, SQL_TYPE_DATE... (nullable bit cleared)
    short escala = 0;    // negative for exact decimals
    short subtipo = 0;   // of blobs: 1 text
    bool anulavel = true;
};

namespace DescricaoComando {

// `q` has been prepared. Raises ErroBanco when the driver cannot describe it.
QList<TipoParametro> parametros(const QSqlQuery& q);
QStringList colunas(const QSqlQuery& q);

bool ehTexto(const TipoParametro& t);
bool ehNumero(const TipoParametro& t);

} // namespace DescricaoComando
