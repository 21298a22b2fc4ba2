/*
 * Checks how DadosConexao reads and writes its stored text: a type number, then server, user,
 * password, port and database, separated by "|". Reading tolerates short or malformed text, and
 * the database field takes everything after the fifth separator. Writing is checked for the plain,
 * sealed, passwordless and masked forms.
 */
#include "DadosConexao.h"
#include "TesteMain.h"

#include <QTest>

// The stored connection text: the database field keeps its own "|"; short texts leave fields empty.
class TesteDadosConexao : public QObject {
    Q_OBJECT

private slots:
    void le_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("campos"); // server, user, password, port, database
        // Five separators split the text; the path after the fifth keeps its backslashes.
        QTest::newRow("firebird com porta") << "3|srv|SYSDBA|pw|3050|C:\\dados\\base.fdb" << 3
                                            << QStringList{"srv", "SYSDBA", "pw", "3050", "C:\\dados\\base.fdb"};
        // After the port "x", the rest, "/dados/a|b.dbf", stays a single field.
        QTest::newRow("banco com barras") << "2||||x|/dados/a|b.dbf" << 2
                                          << QStringList{"", "", "", "x", "/dados/a|b.dbf"};
        // Empty text gives type -1 and every field empty.
        QTest::newRow("vazio") << "" << -1 << QStringList{"", "", "", "", ""};
        QTest::newRow("só o tipo") << "9" << 9 << QStringList{"", "", "", "", ""};
        QTest::newRow("campos faltando") << "1|srv|sa" << 1 << QStringList{"srv", "sa", "", "", ""};
        // A type that is not a number reads as -1, but the other fields are still read.
        QTest::newRow("tipo inválido") << "x|a|b|c|d|e" << -1 << QStringList{"a", "b", "c", "d", "e"};
    }
    void le() {
        QFETCH(QString, texto);
        QFETCH(int, tipo);
        QFETCH(QStringList, campos);
        const DadosConexao d = DadosConexao::le(texto);
        QCOMPARE(d.tipo, tipo);
        QCOMPARE((QStringList{d.servidor, d.usuario, d.senha, d.porta, d.banco}), campos);
    }

    void idaEVolta() {
        DadosConexao d;
        d.tipo = DadosConexao::Csv;
        d.banco = QStringLiteral("/tmp/a|b.csv");
        // With only the type and the database set, four empty fields sit between them, and the "|"
        // in the path survives the round trip.
        QCOMPARE(d.texto(), QStringLiteral("8|||||/tmp/a|b.csv"));
        QCOMPARE(DadosConexao::le(d.texto()), d);
        // A "|" in the password makes the fields invalid, since in the text it would shift the
        // fields after it.
        d.senha = QStringLiteral("se|nha");
        QVERIFY(!d.camposValidos());
    }

    // The column's text carries the password sealed; reading gives it back in the clear, and the texts
    // for files and audit rows carry none.
    void senhaSelada() {
        const DadosConexao d = DadosConexao::le(QStringLiteral("3|srv|SYSDBA|pw|3050|/dados/a|b.fdb"));
        const QString armazenado = d.textoArmazenado();
        // The stored form must not hold the password in the clear, yet le() still returns an equal
        // object.
        QVERIFY(!armazenado.contains(QLatin1String("|pw|")));
        QCOMPARE(DadosConexao::le(armazenado), d);
        QCOMPARE(d.textoSemSenha(), QStringLiteral("3|srv|SYSDBA||3050|/dados/a|b.fdb"));
        QCOMPARE(d.textoMascarado(), QStringLiteral("3|srv|SYSDBA|******|3050|/dados/a|b.fdb"));
        DadosConexao semSenha = d;
        semSenha.senha.clear();
        // With no password, all three outward forms are the same text.
        QCOMPARE(semSenha.textoArmazenado(), semSenha.textoSemSenha());
        QCOMPARE(semSenha.textoMascarado(), semSenha.textoSemSenha());
    }
};

COLMEIA_TESTE(TesteDadosConexao)
#include "TesteDadosConexao.moc"
