/*
 * Tests ScriptAlteracao::le, which reads a package script into blocks closed by COMMIT. It takes
 * the PRIORIDADE line as an Espera value and keeps any statements after the last COMMIT as
 * naoExecutados. The tests also cover AlteracaoBanco::executa, which runs those blocks one by one
 * and records the run in scripts_aplicados. When a script is already recorded there, executa
 * reports who applied it and runs nothing. The race test runs the same script from two threads on
 * separate connections, released together by a barrier.
 */
#include "AlteracaoBanco.h"
#include "BancoTeste.h"
#include "ConexaoExtra.h"
#include "ScriptAlteracao.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

#include <barrier>
#include <thread>

// Upgrade scripts from packages: how they are read into blocks, and how a run treats failing blocks and
// a script that another workstation already ran.
class TesteAlteracaoBanco : public QObject {
    Q_OBJECT

    static int conta(const QString& sql) { return Sql::valor(sql).toInt(); }

private slots:
    void le_data() {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<int>("espera");
        QTest::addColumn<QStringList>("blocos");      // statements of each block joined by " | "
        QTest::addColumn<QStringList>("naoExecutados");
        using E = ScriptAlteracao::Espera;
        // PRIORIDADE 2 gives Obrigatoria, 1 gives Marcada and 0 gives Desmarcada, with or without
        // a semicolon and in any case.
        QTest::newRow("prioridade 2") << QByteArray("PRIORIDADE 2;\ncreate table a (n integer);\ncommit;\n")
                                      << int(E::Obrigatoria) << QStringList{"create table a (n integer)"} << QStringList{};
        QTest::newRow("prioridade 1, minúsculas") << QByteArray("prioridade 1\r\nupdate a set n=1;\r\nCOMMIT;\r\n")
                                                  << int(E::Marcada) << QStringList{"update a set n=1"} << QStringList{};
        QTest::newRow("prioridade 0") << QByteArray("PRIORIDADE 0;\nupdate a set n=1;\ncommit;\n") << int(E::Desmarcada)
                                      << QStringList{"update a set n=1"} << QStringList{};
        // With no PRIORIDADE line the script defaults to Marcada.
        QTest::newRow("sem prioridade") << QByteArray("update a set n=1;\ncommit;\n") << int(E::Marcada)
                                        << QStringList{"update a set n=1"} << QStringList{};
        // Without any COMMIT no block is closed, so every statement is left unexecuted.
        QTest::newRow("sem COMMIT nada roda") << QByteArray("update a set n=1;\nupdate a set n=2;\n") << int(E::Marcada)
                                              << QStringList{} << QStringList{"update a set n=1", "update a set n=2"};
        // COMMIT inside quoted text does not end a block; "commit work" does, and the statement
        // after it stays unexecuted.
        QTest::newRow("COMMIT dentro de um texto não fecha bloco")
            << QByteArray("update a set obs='COMMIT;';\ninsert into b values ('x COMMIT');\ncommit work;\nupdate a set n=9;\n")
            << int(E::Marcada)
            << QStringList{"update a set obs='COMMIT;' | insert into b values ('x COMMIT')"} << QStringList{"update a set n=9"};
        // Line and block comments are dropped, and two statements on one line are split.
        QTest::newRow("dois blocos e comentários")
            << QByteArray("-- primeira parte\ncreate table a (n integer);\ninsert into a values (1);\ncommit;\n"
                          "/* segunda */\nupdate a set n=2; commit;\n")
            << int(E::Marcada) << QStringList{"create table a (n integer) | insert into a values (1)", "update a set n=2"}
            << QStringList{};
        // After set term the terminator is ^, so the semicolon inside the trigger body does not
        // split it; the set term lines themselves are not kept as statements.
        QTest::newRow("gatilho com set term")
            << QByteArray("set term ^ ;\ncreate trigger t for a before insert as begin new.n = 1; end^\nset term ; ^\ncommit;\n")
            << int(E::Marcada) << QStringList{"create trigger t for a before insert as begin new.n = 1; end"} << QStringList{};
    }
    void le() {
        QFETCH(QByteArray, script);
        QFETCH(int, espera);
        QFETCH(QStringList, blocos);
        QFETCH(QStringList, naoExecutados);
        const ScriptAlteracao s = ScriptAlteracao::le(script);
        QCOMPARE(int(s.espera), espera);
        QStringList lidos;
        // Each block is joined with " | " so it can be compared with the expected strings.
        for (const QStringList& b : s.blocos)
            lidos << b.join(QLatin1String(" | "));
        QCOMPARE(lidos, blocos);
        QCOMPARE(s.naoExecutados, naoExecutados);
        // The PRIORIDADE line is removed from the script's text lines.
        QVERIFY(!s.linhas.join(QLatin1Char('\n')).contains(QLatin1String("PRIORIDADE"), Qt::CaseInsensitive));
    }

    // A table made and filled in one block; a failing block undone and named; the rest still runs.
    void blocoQueFalhaNaoImpedeOsOutros() {
        BancoTeste banco;
        // Three blocks closed by commit, plus a final insert with no commit after it.
        const QByteArray texto =
            "PRIORIDADE 1;\n"
            "create table novidade (n integer not null primary key);\n"
            "insert into novidade values (1);\n"
            "commit;\n"
            "insert into novidade values (2);\n"
            "insert into tabela_que_nao_existe values (3);\n"
            "commit;\n"
            "insert into novidade values (4);\n"
            "commit;\n"
            "insert into novidade values (5);\n";
        const ScriptAlteracao s = ScriptAlteracao::le(texto);
        QStringList vistos;
        const auto r = AlteracaoBanco::executa(s, QStringLiteral("COLMEIA.sql"), Sql::banco(), QStringLiteral("estacao-1"),
                                               [&](int n, const QString& t) { vistos << QString::number(n) + QLatin1Char(' ') + t; });
        QVERIFY(!r.jaAplicado);
        QCOMPARE(r.blocos, 3);
        // Block 2 fails as a whole, so its insert of 2 is undone as well; blocks 1 and 3 run,
        // leaving 1 and 4 in the table.
        QCOMPARE(r.executados, 2);
        QCOMPARE(r.falhas.size(), 1);
        QVERIFY2(r.falhas[0].startsWith(QLatin1String("Bloco 2 (")) && r.falhas[0].contains(QLatin1String("TABELA_QUE_NAO_EXISTE")),
                 qPrintable(r.falhas[0]));
        QCOMPARE(r.naoExecutados, QStringList{"insert into novidade values (5)"});
        QCOMPARE(vistos.size(), 3);
        QCOMPARE(vistos[0], QStringLiteral("1 create table novidade (n integer not null primary ..."));
        QCOMPARE(Sql::valor(QStringLiteral("select list(n, ',') from (select n from novidade order by n)")).toString(),
                 QStringLiteral("1,4"));
        // The run is recorded with its terminal, block count, failed block count and a filled end
        // time.
        QSqlQuery q = Sql::executa(QStringLiteral("select terminal, blocos, blocosfalhos, fim from scripts_aplicados"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("estacao-1"));
        QCOMPARE(q.value(1).toInt(), 3);
        QCOMPARE(q.value(2).toInt(), 1);
        QVERIFY(!q.value(3).isNull());

        // The same package again, here or elsewhere: nothing runs.
        const auto de_novo = AlteracaoBanco::executa(s, QStringLiteral("COLMEIA.sql"), Sql::banco(), QStringLiteral("estacao-2"));
        QVERIFY(de_novo.jaAplicado);
        // aplicadoPor names the first terminal followed by " em ", even though the second call
        // comes from another terminal.
        QVERIFY2(de_novo.aplicadoPor.startsWith(QLatin1String("estacao-1 em ")), qPrintable(de_novo.aplicadoPor));
        QCOMPARE(conta(QStringLiteral("select count(*) from novidade")), 2);
    }

    // Two workstations receiving one package at the same moment: it runs once.
    void duasEstacoesRodamUmaVez() {
        BancoTeste banco;
        Sql::executa(QStringLiteral("create table contador (n integer)"));
        // Five rounds, each with a new script text, give the race several chances to appear.
        for (int rodada = 0; rodada < 5; ++rodada) {
            const QByteArray texto = "insert into contador values (" + QByteArray::number(rodada) + ");\ncommit;\n";
            const ScriptAlteracao s = ScriptAlteracao::le(texto);
            std::barrier<> barreira(2);
            int aplicados[2] = {0, 0};
            QString erros[2];
            auto estacao = [&](int n) {
                ConexaoExtra c(banco.arquivoBanco());
                if (!c.aberta()) {
                    erros[n] = c.erro();
                    // A thread that cannot connect leaves the barrier, so the other thread is not
                    // left waiting forever.
                    barreira.arrive_and_drop();
                    return;
                }
                barreira.arrive_and_wait();
                try {
                    // Counts 1 when this thread ran the script and 0 when it found it already
                    // applied.
                    aplicados[n] = AlteracaoBanco::executa(s, QStringLiteral("x.sql"), c.banco(), QStringLiteral("e")).jaAplicado ? 0 : 1;
                } catch (const Erro& e) {
                    erros[n] = e.texto();
                }
            };
            std::thread a(estacao, 0), b(estacao, 1);
            a.join();
            b.join();
            QCOMPARE(erros[0] + erros[1], QString());
            // In every round exactly one of the two threads ran the script.
            QCOMPARE(aplicados[0] + aplicados[1], 1);
        }
        QCOMPARE(conta(QStringLiteral("select count(*) from contador")), 5);
    }
};

COLMEIA_TESTE(TesteAlteracaoBanco)
#include "TesteAlteracaoBanco.moc"
