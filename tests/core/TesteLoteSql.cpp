#include "BancoTeste.h"
#include "LoteSql.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

// A statement run item by item, committed in batches: what a run keeps when it stops or fails.
class TesteLoteSql : public QObject {
    Q_OBJECT

    static void criaTabela() {
        Sql::executa(QStringLiteral("create table itens_lote (n integer not null primary key)"));
    }
    static int gravados() {
        return Sql::valor(QStringLiteral("select count(*) from itens_lote")).toInt();
    }

private slots:
    // A run that stops without its last commit keeps the full batches only.
    void confirmaACadaLote_data() {
        QTest::addColumn<int>("itens");
        QTest::addColumn<bool>("confirmaNoFim");
        QTest::addColumn<int>("ficam");
        QTest::newRow("interrompido no meio de um lote") << 7 << false << 6;
        QTest::newRow("interrompido ao fechar um lote") << 6 << false << 6;
        QTest::newRow("concluído") << 7 << true << 7;
        QTest::newRow("nada a fazer") << 0 << true << 0;
    }
    void confirmaACadaLote() {
        QFETCH(int, itens);
        QFETCH(bool, confirmaNoFim);
        QFETCH(int, ficam);
        BancoTeste banco;
        criaTabela();
        {
            LoteSql lote(QStringLiteral("insert into itens_lote (n) values (?)"), 3);
            for (int i = 1; i <= itens; ++i)
                lote.executa({i});
            if (confirmaNoFim)
                lote.confirma();
        }
        QCOMPARE(gravados(), ficam);
    }

    // The rows of each run are read before the batch that holds them is committed.
    void leOResultadoDeCadaExecucao() {
        BancoTeste banco;
        LoteSql lote(QStringLiteral("select cast(? as integer) * 2 from rdb$database"), 2);
        QList<int> lidos;
        for (int i = 1; i <= 5; ++i) {
            QSqlQuery& q = lote.executa({i});
            lidos << (q.next() ? q.value(0).toInt() : -1);
        }
        lote.confirma();
        QCOMPARE(lidos, (QList<int>{2, 4, 6, 8, 10}));
    }

    // A refused item: `tenta` says so and the batch goes on with what it did; `executa` raises it.
    void itemRecusado() {
        BancoTeste banco;
        criaTabela();
        {
            LoteSql lote(QStringLiteral("insert into itens_lote (n) values (?)"), 10);
            QVERIFY(lote.tenta({1}));
            QVERIFY(!lote.tenta({1}));
            QVERIFY(!lote.erro().isEmpty());
            QVERIFY(lote.tenta({2}));
            QVERIFY_THROWS_EXCEPTION(ErroBanco, lote.executa({2}));
            lote.confirma();
        }
        QCOMPARE(gravados(), 2);
    }
};

COLMEIA_TESTE(TesteLoteSql)
#include "TesteLoteSql.moc"
