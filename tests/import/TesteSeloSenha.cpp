/*
 * Checks the password seal through its three calls: sela turns a clear password and a key into a
 * sealed text, selado recognises that form, and abre turns it back into the clear. abre and
 * recusados take their inputs from data rows; claras covers values that were never sealed.
 */
#include "SeloSenha.h"
#include "TesteMain.h"

#include <QTest>

// Sealed source passwords: back in the clear with the same key only; older clear values pass through.
class TesteSeloSenha : public QObject {
    Q_OBJECT

private slots:
    void abre_data() {
        QTest::addColumn<QString>("senha");
        QTest::newRow("simples") << "segredo";
        QTest::newRow("acentos e barras") << "sê|nh@ção/\\";
        QTest::newRow("longa") << QString(300, QLatin1Char('x'));
    }

    void abre() {
        QFETCH(QString, senha);
        const QString chave = QStringLiteral("chave de teste");
        // Two seals of the same input are taken so the test can check they differ; neither may
        // show the separator or the start of the password (for the long row, "xxxxxx").
        const QString a = SeloSenha::sela(senha, chave), b = SeloSenha::sela(senha, chave);
        QVERIFY(SeloSenha::selado(a));
        QVERIFY(a != b);   // a fresh nonce each time
        QVERIFY(!a.contains(QLatin1Char('|')));
        QVERIFY(!a.contains(senha.left(6)));
        // Only the sealing key opens it; another key gives nullopt rather than wrong text.
        QCOMPARE(SeloSenha::abre(a, chave), std::optional<QString>(senha));
        QCOMPARE(SeloSenha::abre(a, QStringLiteral("outra chave")), std::nullopt);
    }

    void recusados_data() {
        QTest::addColumn<QString>("texto");
        QTest::newRow("base64 inválido") << "$selo1$@@@";
        QTest::newRow("curto") << "$selo1$AAAA";
        // The empty row is a marker: the test body builds a tampered seal at run time instead.
        QTest::newRow("caixa alterada") << "";
    }

    void recusados() {
        QFETCH(QString, texto);
        const QString chave = QStringLiteral("k");
        if (texto.isEmpty()) {
            // mid(7) drops the seven characters of "$selo1$", leaving the base64 body to decode.
            QByteArray bytes = QByteArray::fromBase64(SeloSenha::sela(QStringLiteral("segredo"), chave).mid(7).toLatin1());
            // Flipping the low bit of the last byte keeps the base64 well formed, so abre must
            // refuse it for its content, not its form.
            bytes[bytes.size() - 1] = char(bytes.at(bytes.size() - 1) ^ 1);
            texto = QStringLiteral("$selo1$") + QString::fromLatin1(bytes.toBase64());
        }
        QCOMPARE(SeloSenha::abre(texto, chave), std::nullopt);
    }

    void claras() {
        QCOMPARE(SeloSenha::abre(QStringLiteral("antiga")), std::optional<QString>(QStringLiteral("antiga")));
        // A null string passes through as itself as well.
        QCOMPARE(SeloSenha::abre(QString()), std::optional<QString>(QString()));
        QVERIFY(!SeloSenha::selado(QStringLiteral("antiga")));
    }
};

COLMEIA_TESTE(TesteSeloSenha)
#include "TesteSeloSenha.moc"
