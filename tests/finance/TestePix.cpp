/*
 * Checks the static Pix BR Code builder against two published payloads, byte for byte including
 * the closing CRC, and checks the Pix key parser kind by kind. The payload cases fill a
 * BRCodePix::Dados and compare the whole text that BRCodePix::payload returns. camposAjustados
 * looks inside one payload at how each field was trimmed and recomputes its CRC with
 * BRCodePix::crc16. The key cases run ChavePix::le and compare the kind and the normalized value,
 * or require an error text on failure.
 */
#include "BRCodePix.h"
#include "ChavePix.h"
#include "TesteMain.h"

#include <QTest>

// The static Pix QR code against published payloads, byte for byte with their CRC, and the key checked
// by its kind.
class TestePix : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs the inputs with the exact expected text. In the first row, an amount of 0 and
    // an empty txid yield a payload with no "54" amount field and the txid "***".
    void payloadPublicado_data() {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<qint64>("centavos");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<QString>("txid");
        QTest::addColumn<QString>("payload");
        // Central Bank, "Manual de Padrões para Iniciação do Pix", static QR code example (random key,
        // no amount, txid "***").
        QTest::newRow("manual do Banco Central") << "123e4567-e12b-12d1-a456-426655440000" << qint64(0) << "Fulano de Tal"
            << "BRASILIA" << ""
            << "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR5913Fulano de Tal"
               "6008BRASILIA62070503***63041D3D";
        // Stark Infra's documentation of static BR Codes (phone key, amount 1,00, txid).
        QTest::newRow("Stark Infra, telefone e valor") << "+5541999999999" << qint64(100) << "Jamie Lannister" << "Sao Paulo"
            << "123456"
            << "00020126360014br.gov.bcb.pix0114+554199999999952040000530398654041.005802BR5915Jamie Lannister"
               "6009Sao Paulo621005061234566304A63E";
    }
    // In the second row, 100 cents becomes the field "5404" + "1.00". The test covers every field,
    // including the trailing CRC "6304....".
    void payloadPublicado() {
        QFETCH(QString, chave);
        QFETCH(qint64, centavos);
        QFETCH(QString, nome);
        QFETCH(QString, cidade);
        QFETCH(QString, txid);
        QFETCH(QString, payload);
        BRCodePix::Dados d;
        d.chave = chave;
        // The amount is set only when positive, so a zero row leaves valor unset. That is why the
        // first expected payload jumps from the currency field "5303986" straight to "5802BR".
        if (centavos > 0)
            d.valor = Dinheiro::deCentavos(centavos);
        d.nome = nome;
        d.cidade = cidade;
        d.txid = txid;
        QCOMPARE(BRCodePix::payload(d), payload);
    }

    // Names and cities lose their accents and are cut to the field's size; the txid keeps letters and
    // digits only; the CRC closes whatever came before it.
    void camposAjustados() {
        BRCodePix::Dados d;
        d.chave = QStringLiteral("12345678909");
        d.valor = Dinheiro::deCentavos(9999999999);
        d.nome = QStringLiteral("Sindicato dos Trabalhadores Rurais de São João");
        d.cidade = QStringLiteral("São João do Paraíso");
        d.txid = QStringLiteral("MENS-2030/04 #123");
        const QString p = BRCodePix::payload(d);
        // 9999999999 cents is "99999999.99", eleven characters, so the field reads 54, then 11,
        // then the value.
        QVERIFY2(p.contains(QLatin1String("541199999999.99")), qPrintable(p));
        // The 46-character name is cut to 25, ending at "Trabalhador", so the length is 25 and the
        // city tag 60 follows at once.
        QVERIFY2(p.contains(QLatin1String("5925Sindicato dos Trabalhador6015")), qPrintable(p));
        // "São João do Paraíso" loses its accents and is cut to 15 characters, "Sao Joao do Par".
        // The additional-data tag 62 then follows directly.
        QVERIFY2(p.contains(QLatin1String("6015Sao Joao do Par62")), qPrintable(p));
        // Dropping '-', '/', ' ' and '#' leaves 13 characters. Sub-field 05 wraps them as "0513"
        // plus the text, 17 characters, hence "6217".
        QVERIFY2(p.contains(QLatin1String("62170513MENS203004123")), qPrintable(p));
        // The CRC covers everything except its own four hex digits, so the "6304" tag and length
        // are included. It is rendered as four zero-padded hex digits and uppercased for the
        // comparison.
        const QString crc = QStringLiteral("%1").arg(BRCodePix::crc16(p.left(p.size() - 4).toLatin1()), 4, 16, QLatin1Char('0'));
        QCOMPARE(p.right(4), crc.toUpper());
    }

    void crcReferencia() {
        // CRC-16/CCITT-FALSE check value.
        QCOMPARE(BRCodePix::crc16(QByteArrayLiteral("123456789")), quint16(0x29B1));
    }

    // tipo and valor matter only in valid rows. Invalid rows carry 0 and "" as fillers.
    void chaves_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("valor");
        QTest::newRow("CPF com máscara") << "123.456.789-09" << true << int(ChavePix::Tipo::Cpf) << "12345678909";
        QTest::newRow("CPF com dígito errado") << "123.456.789-08" << false << 0 << "";
        QTest::newRow("CPF repetido") << "111.111.111-11" << false << 0 << "";
        QTest::newRow("CNPJ numérico") << "11.222.333/0001-81" << true << int(ChavePix::Tipo::Cnpj) << "11222333000181";
        QTest::newRow("CNPJ com dígito errado") << "11.222.333/0001-82" << false << 0 << "";
        QTest::newRow("CNPJ alfanumérico") << "12.ABC.345/01DE-35" << true << int(ChavePix::Tipo::Cnpj) << "12ABC34501DE35";
        QTest::newRow("CNPJ alfanumérico minúsculo") << "12abc34501de35" << true << int(ChavePix::Tipo::Cnpj) << "12ABC34501DE35";
        QTest::newRow("e-mail") << "tesouraria@sindicato.org.br" << true << int(ChavePix::Tipo::Email) << "tesouraria@sindicato.org.br";
        QTest::newRow("e-mail sem domínio") << "tesouraria@sindicato" << false << 0 << "";
        QTest::newRow("e-mail com espaço") << "teso uraria@sindicato.org" << false << 0 << "";
        QTest::newRow("celular") << "+55 (61) 99999-8888" << true << int(ChavePix::Tipo::Telefone) << "+5561999998888";
        QTest::newRow("fixo") << "+556133334444" << true << int(ChavePix::Tipo::Telefone) << "+556133334444";
        QTest::newRow("telefone de outro país") << "+14155552671" << false << 0 << "";
        QTest::newRow("telefone curto") << "+5561999" << false << 0 << "";
        QTest::newRow("aleatória") << "123E4567-E12B-12D1-A456-426655440000" << true << int(ChavePix::Tipo::Aleatoria)
                                   << "123e4567-e12b-12d1-a456-426655440000";
        QTest::newRow("aleatória truncada") << "123e4567-e12b-12d1-a456-42665544000" << false << 0 << "";
        QTest::newRow("vazia") << "  " << false << 0 << "";
    }
    // A valid key must report its kind and its normalized value: mask stripped from CPF and CNPJ,
    // CNPJ letters uppercased, phone reduced to "+55" and digits, random key lowercased. A refused
    // key must leave a non-empty message in erro.
    void chaves() {
        QFETCH(QString, texto);
        QFETCH(bool, valida);
        QFETCH(int, tipo);
        QFETCH(QString, valor);
        QString erro;
        const auto c = ChavePix::le(texto, &erro);
        QCOMPARE(c.has_value(), valida);
        if (valida) {
            QCOMPARE(int(c->tipo()), tipo);
            QCOMPARE(c->valor(), valor);
        } else {
            QVERIFY(!erro.isEmpty());
        }
    }
};

COLMEIA_TESTE(TestePix)
#include "TestePix.moc"
