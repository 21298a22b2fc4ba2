/*
 * Builds the lookup queries and display texts shared by several registers. cidades and tipos fill
 * a Localizacao with the list query and the column shown, while the texto functions read one row
 * back to show a stored key. Table names pass through Sql::identificador, and key values are bound
 * as parameters.
 */
#include "PesquisasComuns.h"

#include "Dialogos.h"
#include "Sql.h"

namespace PesquisasComuns {

bool cidades(Localizacao& loc) {
    loc.ConsultaLista = QStringLiteral("select codigo as id, Nome as \"Cidade\", UF from cidades order by nome, uf");
    loc.Campo = QStringLiteral("Cidade");
    return true;
}

QString textoCidade(const QVariant& codigo) {
    QSqlQuery q = Sql::executa(QStringLiteral("select nome, uf from cidades where codigo=?"), {codigo});
    // An unknown code gives an empty string; both columns are trimmed before joining, so a name
    // and UF come out as "Name / UF" with no padding.
    return q.next() ? q.value(0).toString().trimmed() + QStringLiteral(" / ") + q.value(1).toString().trimmed() : QString();
}

bool tipos(Localizacao& loc, const QString& tabela) {
    loc.ConsultaLista = QStringLiteral("select id, descricao as \"Descrição\" from ") + Sql::identificador(tabela)
                        + QStringLiteral(" order by descricao");
    loc.Campo = QStringLiteral("Descrição");
    return true;
}

QString textoTipo(const QString& tabela, const QVariant& id) {
    return Sql::valor(QStringLiteral("select descricao from ") + Sql::identificador(tabela) + QStringLiteral(" where id=?"),
                      {id})
        .toString();
}

QString textoCodigo(const QString& tabela, const QVariant& codigo) {
    const QVariant d = Sql::valor(QStringLiteral("select descricao from ") + Sql::identificador(tabela)
                                      + QStringLiteral(" where codigo=?"),
                                  {codigo});
    // The brackets are written even when no row matches, so code 5 with no description gives "[5]
    // ".
    return QStringLiteral("[") + codigo.toString() + QStringLiteral("] ") + d.toString();
}

QVariant codigoDoId(const QString& tabela, qint64 id) {
    return Sql::valor(QStringLiteral("select codigo from ") + Sql::identificador(tabela) + QStringLiteral(" where id=?"),
                      {id});
}

} // namespace PesquisasComuns
