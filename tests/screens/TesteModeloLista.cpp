/*
 * Checks ModeloLista against a test table where row id n is named Nome 0000n style, numero repeats
 * every 100 ids and valor is id hundredths. Each slot builds its own database through BancoTeste.
 * It then sets a query with defineConsulta, opens it with abre, and reads, locates, sorts or
 * filters the rows.
 */
#include "AjudaTelas.h"
#include "BancoTeste.h"
#include "ModeloLista.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

// The list model: rows read on demand, locate, client-side sort and filter.
class TesteModeloLista : public QObject {
    Q_OBJECT
private slots:
    void leSobDemanda() {
        BancoTeste banco;
        CriaListaTeste(1000);
        ModeloLista m;
        m.defineConsulta(QStringLiteral("select * from lista_teste order by id"));
        m.abre();
        // abre reads only the first kPrimeiro rows, and more are fetched on demand.
        QCOMPARE(m.rowCount(), ModeloLista::kPrimeiro);
        QVERIFY(m.canFetchMore({}));
        // Locating a row further down reads up to it, and no further than its block.
        const int linha = m.localizaPrefixo(QStringLiteral("nome"), QStringLiteral("nome 00700"));
        // The prefix search ignores case: Nome 00700 is id 700, which sits at row 699.
        QCOMPARE(linha, 699);
        QVERIFY(m.rowCount() < 1000);
        // Locating the last id reads everything, after which nothing is left to fetch.
        QCOMPARE(m.localizaId(1000), 999);
        QVERIFY(!m.canFetchMore({}));
        QCOMPARE(m.localizaPrefixo(QStringLiteral("nome"), QStringLiteral("x")), -1);
        // texto formats the money column with a decimal comma, so id 1000 gives 10,00.
        QCOMPARE(m.texto(999, m.campo(QStringLiteral("valor"))), QStringLiteral("10,00"));
    }

    void ordenaMantendoChavesAnteriores() {
        BancoTeste banco;
        CriaListaTeste(300);
        ModeloLista m;
        m.defineConsulta(QStringLiteral("select id, nome, numero, data from lista_teste"));
        m.abre();
        m.ordena(QStringLiteral("nome"));
        m.ordena(QStringLiteral("numero"));
        // Each ordena puts its column first, upper-cased, and keeps the earlier keys after it.
        QCOMPARE(m.ordem(), (QStringList{QStringLiteral("NUMERO"), QStringLiteral("NOME")}));
        QCOMPARE(m.rowCount(), 300);
        // numero 0 holds 100, 200, 300 by name; then numero 1.
        QCOMPARE(m.valor(0, QStringLiteral("nome")).toString(), QStringLiteral("Nome 00100"));
        QCOMPARE(m.valor(2, QStringLiteral("nome")).toString(), QStringLiteral("Nome 00300"));
        QCOMPARE(m.valor(3, QStringLiteral("nome")).toString(), QStringLiteral("Nome 00001"));
        // The same column again moves to the front without repeating itself.
        m.ordena(QStringLiteral("nome"));
        QCOMPARE(m.ordem(), (QStringList{QStringLiteral("NOME"), QStringLiteral("NUMERO")}));
        m.atualiza();
        // After atualiza, NOME leads the order, so Nome 00001 comes first.
        QCOMPARE(m.valor(0, QStringLiteral("nome")).toString(), QStringLiteral("Nome 00001"));
    }

    void filtra_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("linhas");
        QTest::newRow("numero igual") << "numero" << "12" << 3;
        // Text matches when contained, ignoring case: E 0001 hits Nome 00010 to 00019 but not Nome
        // 00001.
        QTest::newRow("texto contem, sem caixa") << "nome" << "E 0001" << 10;
        // A full valid date compares for equality, while a partial one matches when contained and
        // here hits all 300 rows.
        QTest::newRow("data valida igual") << "data" << "03/01/2012" << 10;
        QTest::newRow("data parcial contem") << "data" << "/01/2012" << 300;
        // The apostrophe is a plain character and matches only the renamed row 299.
        QTest::newRow("aspas sao so um caractere") << "nome" << "O'B" << 1;
        // Money compares by value: 1,5 equals 1,50, which only id 150 holds.
        QTest::newRow("dinheiro igual") << "valor" << "1,5" << 1;
    }
    void filtra() {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(int, linhas);
        BancoTeste banco;
        CriaListaTeste(300);
        Sql::executa(QStringLiteral("update lista_teste set nome='O''Brien' where id=299"));
        ModeloLista m;
        m.defineConsulta(QStringLiteral("select * from lista_teste order by id"));
        m.abre();
        QVERIFY(m.filtra(campo, texto));
        QCOMPARE(m.rowCount(), linhas);
        m.limpaFiltro();
        QCOMPARE(m.rowCount(), 300);
    }

    void numeroInvalidoMantemFiltro() {
        BancoTeste banco;
        CriaListaTeste(300);
        ModeloLista m;
        m.defineConsulta(QStringLiteral("select * from lista_teste"));
        m.abre();
        QVERIFY(m.filtra(QStringLiteral("numero"), QStringLiteral("12")));
        // Text that is not a number, given for a numeric column, returns false and keeps the
        // earlier filter of 3 rows.
        QVERIFY(!m.filtra(QStringLiteral("numero"), QStringLiteral("12a")));
        QCOMPARE(m.rowCount(), 3);
    }

    void consultaInvalida() {
        BancoTeste banco;
        ModeloLista m;
        m.defineConsulta(QStringLiteral("select * from nao_existe"));
        // A failing query throws ErroBanco from abre and leaves the model inactive and empty.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, m.abre());
        QVERIFY(!m.ativo());
        QCOMPARE(m.rowCount(), 0);
    }
};

COLMEIA_TESTE(TesteModeloLista)
#include "TesteModeloLista.moc"
