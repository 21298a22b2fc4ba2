/*
 * Checks a cursor that runs an SQL query on the test database. It covers reading every row,
 * keeping only the rows whose linked fields equal a master row's values, and a sub-detail band fed
 * by its own query under a CSV master. Each test opens a BancoTeste first and then creates and
 * fills teste_dependentes through criaDependentes. Row sets are compared through nomes, which
 * walks a cursor from first row to end and collects NOME.
 */
#include "BancoTeste.h"
#include "CursorMemoria.h"
#include "CursorSql.h"
#include "DefinicaoTeste.h"
#include "Erro.h"
#include "Paginador.h"
#include "RelatorioPreparado.h"
#include "Sql.h"
#include "SubDetalhe.h"
#include "TesteMain.h"

#include <QTest>

namespace {
// Four rows: idpessoa 1 appears twice (Beto and Ari), so filtering by 1 keeps two, and Davi's
// valor is null. Values go in as text and are bound to the three "?" placeholders in order.
void criaDependentes() {
    Sql::executa(QStringLiteral("create table teste_dependentes (idpessoa integer, nome varchar(40), valor numeric(15,2))"));
    const QList<QVariantList> linhas{{1, QStringLiteral("Beto"), QStringLiteral("10.50")},
                                     {2, QStringLiteral("Cida"), QStringLiteral("0.10")},
                                     {1, QStringLiteral("Ari"), QStringLiteral("1234.56")},
                                     {3, QStringLiteral("Davi"), QVariant()}};
    for (const QVariantList& l : linhas)
        Sql::executa(QStringLiteral("insert into teste_dependentes (idpessoa, nome, valor) values (?, ?, ?)"), l);
}

// Leaves the cursor at its end, so a caller that wants to read a row afterwards must call primeiro
// again, as filtraPeloMestre does.
QStringList nomes(CursorDados& c) {
    QStringList r;
    for (c.primeiro(); !c.fim(); c.proximo())
        r << c.valor(QStringLiteral("NOME")).toString();
    return r;
}
} // namespace

// Report rows straight from the database: whole queries and the rows of one master row.
class TesteCursorSql : public QObject {
    Q_OBJECT
private slots:
    void filtraPeloMestre() {
        BancoTeste banco;
        criaDependentes();
        // Ordered by name, so the unfiltered list is alphabetical and the filtered list keeps that
        // order.
        CursorSql c(QStringLiteral("select idpessoa, nome, valor from teste_dependentes order by nome"), Sql::banco());
        QCOMPARE(nomes(c), (QStringList{"Ari", "Beto", "Cida", "Davi"}));
        // Field names and values pair up by position. Here idpessoa = 1 leaves Ari and Beto.
        c.filtra({QStringLiteral("idpessoa")}, {1});
        QCOMPARE(nomes(c), (QStringList{"Ari", "Beto"}));
        // Money comes as exact decimal text of a numeric column.
        c.primeiro();
        QCOMPARE(c.valor(QStringLiteral("VALOR")).toString(), QStringLiteral("1234.56"));
        // After filtering, the record number counts only the kept rows, so Ari is number 1.
        QCOMPARE(c.numeroRegistro(), 1);
        // A null master value matches no row. The field name is now upper case, so names are
        // matched without regard to case.
        c.filtra({QStringLiteral("IDPESSOA")}, {QVariant()});
        QVERIFY(nomes(c).isEmpty());
        // A linked field is a name, never SQL.
        c.filtra({QStringLiteral("IDPESSOA = 1 or 1"), QStringLiteral("x")}, {1, 1});
        QVERIFY_THROWS_EXCEPTION(Erro, c.primeiro());
    }

    // A sub-detail with its own query prints, for each master row, that row's dependents.
    void subDetalheComConsulta() {
        BancoTeste banco;
        criaDependentes();
        auto r = DefinicaoTeste::deTexto(QStringLiteral(R"(RLReport1 0
RLBand1 1
  7 = btDetail
RLDBText1 7 RLBand1
  10 = NOME
RLSubDetail1 4
  28 = 10
  35 = select idpessoa, nome, valor from teste_dependentes order by nome
  42 = ID
  57 = IDPESSOA
RLBand2 1 RLSubDetail1
  7 = btDetail
RLDBText2 7 RLBand2
  10 = NOME
  22 = 40
RLDBText3 7 RLBand2
  10 = VALOR
  32 = #,##0.00
  22 = 200
)"));
        // Master IDs are 1, 2 and 4. Property 42 names the master's ID and property 57 the linked
        // IDPESSOA, so Ana gets Ari and Beto, Bia gets Cida, and Caio gets none. Davi, id 3, never
        // prints.
        r->dados = DefinicaoTeste::csvTexto(QStringLiteral("ID;NOME\n1;Ana\n2;Bia\n4;Caio\n"));
        RelatorioPreparado p;
        Paginador(p).prepara(*r);
        QStringList textos;
        const PaginaRelatorio pg = p.pagina(0);
        for (const ItemPagina& i : pg.itens)
            textos << i.texto;
        // Under mask #,##0.00 the text 1234.56 prints as 1.234,56, with "." for thousands and ","
        // for decimals.
        QCOMPARE(textos, (QStringList{"Ana", "Ari", "1.234,56", "Beto", "10,50", "Bia", "Cida", "0,10", "Caio"}));
    }
};

COLMEIA_TESTE(TesteCursorSql)
#include "TesteCursorSql.moc"
