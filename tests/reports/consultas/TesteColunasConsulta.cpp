/*
 * Checks ColunasConsulta's descriptions of a query's or a table's columns against the database
 * held by a BancoTeste for each test. Each test creates its own tables through Sql and asks for
 * the columns by statement (daConsulta) or by relation name (daTabela). It then compares name,
 * table, type codes, scale, character set and nullability. Other cases show that a statement is
 * only described, never run, and that a refused statement throws ErroBanco while the connection
 * stays usable. The rest show that Sql::nomeSql and CatalogoConsulta::tabelas agree on how names
 * are written and listed.
 */
#include "BancoTeste.h"
#include "CatalogoConsulta.h"
#include "ColunasConsulta.h"
#include "FixturaConsultas.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

class TesteColunasConsulta : public QObject {
    Q_OBJECT
private slots:
    // Types that Qt's driver does not tell: blob sub-types and NUMERIC scales.
    void tipos_data() {
        // Each row names one column of tipos_teste and gives the type code, subtype, scale and
        // text flag its description must carry; the codes are compared exactly as given.
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("subtipo");
        QTest::addColumn<int>("escala");
        QTest::addColumn<bool>("texto");
        QTest::newRow("integer") << "i" << 496 << 0 << 0 << false;
        // Scale is expected as minus the number of decimal places: numeric(12,2) gives -2 and
        // decimal(5,3) gives -3, while every other column gives 0.
        QTest::newRow("numeric(12,2)") << "n" << 580 << 1 << -2 << false;
        QTest::newRow("decimal(5,3)") << "d" << 496 << 2 << -3 << false;
        QTest::newRow("varchar") << "v" << 448 << 0 << 0 << true;
        QTest::newRow("char") << "c" << 452 << 0 << 0 << true;
        // The two blobs share one type code and differ only in subtipo (1 for text, 0 for binary),
        // and only the text one answers true to texto().
        QTest::newRow("blob de texto") << "bt" << 520 << 1 << 0 << true;
        QTest::newRow("blob binario") << "bb" << 520 << 0 << 0 << false;
        QTest::newRow("date") << "dt" << 570 << 0 << 0 << false;
        QTest::newRow("timestamp") << "ts" << 510 << 0 << 0 << false;
    }
    void tipos() {
        QFETCH(QString, coluna);
        QFETCH(int, tipo);
        QFETCH(int, subtipo);
        QFETCH(int, escala);
        QFETCH(bool, texto);
        BancoTeste banco;
        // Only i is declared not null, which the nullability check at the end relies on.
        Sql::executa(QStringLiteral("create table tipos_teste (i integer not null, n numeric(12,2), "
                                    "d decimal(5,3), v varchar(20), c char(3), bt blob sub_type text, "
                                    "bb blob sub_type binary, dt date, ts timestamp)"));
        const QList<ColunaConsulta> cs =
            ColunasConsulta::daConsulta(QStringLiteral("select ") + coluna + QStringLiteral(" from tipos_teste"));
        QCOMPARE(cs.size(), 1);
        // The column was written unquoted, so its stored name is the upper-case form (bt reads
        // BT), and the table reads TIPOS_TESTE the same way.
        QCOMPARE(cs[0].nome, coluna.toUpper());
        QCOMPARE(cs[0].tabela, QStringLiteral("TIPOS_TESTE"));
        QCOMPARE(cs[0].tipo, tipo);
        // The subtype is left unchecked for the varchar and char rows; every other row compares
        // it.
        if (tipo != 448 && tipo != 452)
            QCOMPARE(cs[0].subtipo, subtipo);
        QCOMPARE(cs[0].escala, escala);
        QCOMPARE(cs[0].texto(), texto);
        // Every column but i is nullable, so anulavel must be true except in the integer row.
        QCOMPARE(cs[0].anulavel, coluna != QLatin1String("i"));
    }

    // A text blob is transferred in the character set of the other text columns; octets stay octets.
    void charset() {
        BancoTeste banco;
        Sql::executa(QStringLiteral("create table cs_teste (v varchar(5), bt blob sub_type text, "
                                    "o varchar(5) character set octets)"));
        const QList<ColunaConsulta> cs = ColunasConsulta::daTabela(QStringLiteral("CS_TESTE"));
        QCOMPARE(cs.size(), 3);
        // The varchar gets some character set above 1 and the octets column exactly 1; the text
        // blob must report the varchar's set rather than one of its own.
        QVERIFY(cs[0].charset > 1);
        QCOMPARE(cs[1].charset, cs[0].charset);
        QCOMPARE(cs[2].charset, 1);
    }

    // The description comes without running the statement: no row is read, nothing is changed.
    void semLerLinhas_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("nomes");
        QTest::newRow("divisao por zero em cada linha") << "select 1/0 as x, nome from pessoas"
                                                        << QStringList{"X", "NOME"};
        // A delete has no output columns, so its description is an empty list.
        QTest::newRow("exclusao") << "delete from pessoas" << QStringList{};
        QTest::newRow("expressao sem tabela") << "select 2 * id as dobro from pessoas" << QStringList{"DOBRO"};
    }
    void semLerLinhas() {
        QFETCH(QString, sql);
        QFETCH(QStringList, nomes);
        BancoTeste banco;
        // One row makes any execution visible: the division would fail on it, and the delete would
        // remove it and drop the count below 1.
        Sql::executa(QStringLiteral("insert into pessoas (nome) values ('Ana')"));
        QStringList lidos;
        for (const ColunaConsulta& c : ColunasConsulta::daConsulta(sql))
            lidos << c.nome;
        QCOMPARE(lidos, nomes);
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from pessoas")).toInt(), 1);
    }

    void consultaRecusada() {
        BancoTeste banco;
        try {
            ColunasConsulta::daConsulta(QStringLiteral("select nada from pessoas"));
            QFAIL("a consulta deveria ser recusada");
        } catch (const ErroBanco& e) {
            // The server's message names the unknown column in upper case; the full text is
            // printed if the check fails.
            QVERIFY2(e.texto().contains(QLatin1String("NADA")), qPrintable(e.texto()));
        }
        // The attachment goes on serving Qt afterwards.
        QVERIFY(Sql::existe(QStringLiteral("select 1 from rdb$database")));
    }

    // Names from the catalogue reach SQL naming their object, whatever they hold.
    void nomes_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("escrito");
        // Upper-case names of letters, digits and underscores go bare; lower case, blanks,
        // reserved words, a leading digit or a quote force quoting, and an inner quote is doubled.
        QTest::newRow("comum") << "COMUM" << "COMUM";
        QTest::newRow("com sublinhado e numero") << "T_1X" << "T_1X";
        QTest::newRow("minusculas") << "pessoas" << "\"pessoas\"";
        QTest::newRow("branco no meio") << "cliente rural" << "\"cliente rural\"";
        // The padded name stands for one read from a fixed-width catalogue column: nomeSql trims
        // it to NOVA, and the table list must hold the trimmed form.
        QTest::newRow("preenchido pelo catalogo") << "NOVA   " << "NOVA";
        QTest::newRow("palavra reservada") << "ORDER" << "\"ORDER\"";
        QTest::newRow("aspas") << "a\"b" << "\"a\"\"b\"";
        QTest::newRow("comeca com digito") << "1A" << "\"1A\"";
    }
    void nomes() {
        QFETCH(QString, nome);
        QFETCH(QString, escrito);
        QCOMPARE(Sql::nomeSql(nome), escrito);
        BancoTeste banco;
        // The table is created through the written form, so a wrong quoting would create another
        // name or fail here.
        Sql::executa(QStringLiteral("create table ") + Sql::nomeSql(nome) + QStringLiteral(" (x integer)"));
        // daTabela gets the raw name, padding included, and must still find the table; value(0)
        // yields an empty column instead of failing if nothing came back.
        QCOMPARE(ColunasConsulta::daTabela(nome).value(0).campo, QStringLiteral("X"));
        QVERIFY(CatalogoConsulta::tabelas().contains(nome.trimmed()));
    }

    void tabelaCitada() {
        BancoTeste banco;
        CriaTabelaCitada();
        QStringList campos;
        // Quoted names keep their declared case, so the fields come back as declared, not
        // upper-cased.
        for (const ColunaConsulta& c : ColunasConsulta::daTabela(QStringLiteral("cliente rural")))
            campos << c.campo;
        QCOMPARE(campos, (QStringList{"id", "nome", "obs", "Valor", "desde"}));
        const QList<ColunaConsulta> vista = ColunasConsulta::daTabela(QStringLiteral("vista clientes"));
        QCOMPARE(vista.size(), 2);
        QCOMPARE(vista[1].campo, QStringLiteral("nome"));
        QVERIFY(vista[1].texto());
        const QStringList tabelas = CatalogoConsulta::tabelas();
        QVERIFY(tabelas.contains(QStringLiteral("cliente rural")));
        QVERIFY(tabelas.contains(QStringLiteral("vista clientes")));
        // System relations such as RDB$DATABASE must not appear in the table list.
        QVERIFY(!tabelas.contains(QStringLiteral("RDB$DATABASE")));
    }
};

COLMEIA_TESTE(TesteColunasConsulta)
#include "TesteColunasConsulta.moc"
