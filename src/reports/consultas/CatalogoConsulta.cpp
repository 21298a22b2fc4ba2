/*
 * Answers which tables and columns exist by querying the Firebird system relations. Every answer
 * is kept by name, so each table check and each column list is queried at most once per instance.
 * colunas goes through existeTabela, so a name that fails that check gets an empty column list
 * without a query.
 */
#include "CatalogoConsulta.h"

#include "Sql.h"

namespace {

// Catalogue names are padded with blanks; blanks at the start belong to a quoted name.
QString nomeCatalogo(const QVariant& v) {
    QString n = v.toString();
    // Only trailing blanks are removed: "CLIENTES   " becomes "CLIENTES".
    while (n.endsWith(QLatin1Char(' ')))
        n.chop(1);
    return n;
}

} // namespace

QStringList CatalogoConsulta::tabelas() {
    QSqlQuery q = Sql::executa(QStringLiteral("select rdb$relation_name as tabela from rdb$relations where not "
                                              "(rdb$relation_name like '%$%') order by rdb$relation_name"));
    QStringList nomes;
    while (q.next())
        nomes << nomeCatalogo(q.value(0));
    return nomes;
}

bool CatalogoConsulta::existeTabela(const QString& tabela) {
    // Empty names and names with "$" are refused without a query, matching what tabelas leaves
    // out.
    if (tabela.isEmpty() || tabela.contains(QLatin1Char('$')))
        return false;
    const auto i = tabelas_.constFind(tabela);
    if (i != tabelas_.constEnd())
        return *i;
    const bool existe = Sql::existe(
        QStringLiteral("select 1 from rdb$relations where rdb$relation_name = ?"), {tabela});
    // Misses are cached too. Keys are compared exactly, so "clientes" and "CLIENTES" are separate
    // entries.
    tabelas_.insert(tabela, existe);
    return existe;
}

const QStringList& CatalogoConsulta::colunas(const QString& tabela) {
    auto i = colunas_.find(tabela);
    if (i == colunas_.end()) {
        QStringList nomes;
        if (existeTabela(tabela)) {
            QSqlQuery q = Sql::executa(QStringLiteral("select rdb$field_name from rdb$relation_fields where "
                                                      "rdb$relation_name = ? order by rdb$field_position"),
                                       {tabela});
            while (q.next())
                nomes << nomeCatalogo(q.value(0));
        }
        i = colunas_.insert(tabela, nomes);
    }
    return *i;
}

bool CatalogoConsulta::existe(const ReferenciaCampo& r) {
    // Column names must match the catalogue exactly, trailing blanks already removed.
    return colunas(r.tabela).contains(r.coluna);
}
