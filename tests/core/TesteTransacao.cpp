#include "BancoTeste.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

// A save that opens its own transaction also runs inside an editor's larger one: the inner one is a
// savepoint, so only the outermost decides what reaches the database.
class TesteTransacao : public QObject {
    Q_OBJECT

    static QList<int> gravados() {
        QList<int> r;
        QSqlQuery q = Sql::executa(QStringLiteral("select n from itens_transacao order by n"));
        while (q.next())
            r << q.value(0).toInt();
        return r;
    }
    static void insere(int n) { Sql::executa(QStringLiteral("insert into itens_transacao (n) values (?)"), {n}); }

private slots:
    void aninhadas_data() {
        QTest::addColumn<bool>("confirmaExterna");
        QTest::addColumn<bool>("confirmaInterna");
        QTest::addColumn<bool>("confirmaFunda");
        QTest::addColumn<QList<int>>("ficam");
        QTest::newRow("todas confirmadas") << true << true << true << QList<int>{1, 2, 3, 4};
        QTest::newRow("interna desfeita: só a externa fica") << true << false << true << QList<int>{1, 4};
        QTest::newRow("funda desfeita") << true << true << false << QList<int>{1, 2, 4};
        QTest::newRow("externa desfeita leva as confirmadas dentro") << false << true << true << QList<int>{};
    }
    // 1 is written by the outer transaction, 2 by the inner one, 3 by one inside that, 4 by the outer
    // one after the inner ones ended.
    void aninhadas() {
        QFETCH(bool, confirmaExterna);
        QFETCH(bool, confirmaInterna);
        QFETCH(bool, confirmaFunda);
        QFETCH(QList<int>, ficam);
        BancoTeste banco;
        Sql::executa(QStringLiteral("create table itens_transacao (n integer not null primary key)"));
        {
            Transacao externa;
            QVERIFY(!externa.interna());
            insere(1);
            {
                Transacao interna;
                QVERIFY(interna.interna());
                insere(2);
                {
                    Transacao funda;
                    insere(3);
                    if (confirmaFunda)
                        funda.confirma();
                }
                if (confirmaInterna)
                    interna.confirma();
            }
            insere(4);
            if (confirmaExterna)
                externa.confirma();
        }
        QCOMPARE(gravados(), ficam);

        // The connection is back to plain transactions: a new one commits on its own.
        {
            Transacao outra;
            QVERIFY(!outra.interna());
            insere(9);
            outra.confirma();
        }
        QVERIFY(gravados().contains(9));
    }

    // A failing statement inside the inner unit undoes only that unit; the outer one goes on.
    void falhaDentroDesfazSoAInterna() {
        BancoTeste banco;
        Sql::executa(QStringLiteral("create table itens_transacao (n integer not null primary key)"));
        Transacao externa;
        insere(1);
        try {
            Transacao interna;
            insere(2);
            insere(1); // duplicate key
            interna.confirma();
            QFAIL("a chave repetida passou");
        } catch (const ErroBanco&) {
        }
        insere(3);
        externa.confirma();
        QCOMPARE(gravados(), (QList<int>{1, 3}));
    }
};

COLMEIA_TESTE(TesteTransacao)
#include "TesteTransacao.moc"
