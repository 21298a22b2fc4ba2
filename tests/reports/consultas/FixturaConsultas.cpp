/*
 * Test fixtures that write database state directly through Sql: an empty report row whose id comes
 * back from the insert's returning clause, and a table with quoted names, a view over it and one
 * row.
 */
#include "FixturaConsultas.h"

#include "Sql.h"

qint64 RelatorioVazio() {
    return Sql::valor(QStringLiteral("insert into relatorios (titulo, modulo) values (?, ?) returning id"),
                      {QStringLiteral("Consulta de teste"), QStringLiteral("TESTE")})
        .toLongLong();
}

void CriaTabelaCitada() {
    Sql::executa(QStringLiteral("create table \"cliente rural\" (\"id\" integer, \"nome\" varchar(40), "
                                "\"obs\" blob sub_type text, \"Valor\" numeric(12,2), \"desde\" date)"));
    Sql::executa(QStringLiteral("create view \"vista clientes\" (\"id\", \"nome\") as "
                                "select \"id\", \"nome\" from \"cliente rural\""));
    Sql::executa(QStringLiteral("insert into \"cliente rural\" values (1, 'Ana', 'nota', 10.5, '2024-01-02')"));
}
