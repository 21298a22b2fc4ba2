/*
 * Exercises the boleto barcode functions of CodigoBarrasBoleto and the per-bank free-field layouts
 * of CampoLivreBanco through Qt Test data-driven slots. The barcode is built with monta, then
 * turned into the 47-digit typed line and formatted. Rows with known outputs compare them, and
 * rows that leave an expected string empty skip that comparison. Refusals must throw an Erro whose
 * text matches exactly.
 */
#include "CampoLivreBanco.h"
#include "CodigoBarrasBoleto.h"
#include "Erro.h"
#include "TesteMain.h"

#include <QTest>

// The barcode and the typed line of bank slips against slips published by banks and by other programs'
// test suites, the due-date factor on both sides of its restart, the amount's limits and each bank's
// free field.
class TesteCodigoBarrasBoleto : public QObject {
    Q_OBJECT

    static QString soDigitos(QString s) { return s.remove(QLatin1Char('.')).remove(QLatin1Char(' ')); }

private slots:
    // The factor counts days from 1000 on 03/07/2000: 31/12/2007 is 2737 days later, giving 3737,
    // and 31/12/2025 is 312 days after the restart, giving 1312.
    void fator_data() {
        QTest::addColumn<QDate>("vencimento");
        QTest::addColumn<int>("fator");
        QTest::newRow("primeiro dia de 1000") << QDate(2000, 7, 3) << 1000;
        QTest::newRow("31/12/2007") << QDate(2007, 12, 31) << 3737;
        QTest::newRow("véspera do último") << QDate(2025, 2, 20) << 9998;
        QTest::newRow("último 9999: 21/02/2025") << QDate(2025, 2, 21) << 9999;
        QTest::newRow("recomeço em 22/02/2025") << QDate(2025, 2, 22) << 1000;
        QTest::newRow("dia seguinte ao recomeço") << QDate(2025, 2, 23) << 1001;
        QTest::newRow("fim de 2025") << QDate(2025, 12, 31) << 1312;
    }
    void fator() {
        QFETCH(QDate, vencimento);
        QFETCH(int, fator);
        QCOMPARE(CodigoBarrasBoleto::fatorVencimento(vencimento), std::optional<int>(fator));
    }

    // The day before factor 1000 and a null date both have no factor.
    void fatorSemValor() {
        QCOMPARE(CodigoBarrasBoleto::fatorVencimento(QDate(2000, 7, 2)), std::nullopt);
        QCOMPARE(CodigoBarrasBoleto::fatorVencimento(QDate()), std::nullopt);
    }

    // Slips whose free field is known: the general digit and the three field digits must come out as
    // printed.
    void publicados_data() {
        // An empty codigo or linha skips that comparison; the typed line is always derived from
        // the built barcode.
        QTest::addColumn<int>("banco");
        QTest::addColumn<QDate>("vencimento");
        QTest::addColumn<qint64>("centavos");
        QTest::addColumn<QString>("campoLivre");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("linha");
        // Banco do Brasil's own example slip (convênio of 6 digits).
        QTest::newRow("BB, especificação do banco") << 1 << QDate(2007, 12, 31) << qint64(100)
            << "0500940144816060680935031" << "00193373700000001000500940144816060680935031"
            << "00190.50095 40144.816069 06809.350314 3 37370000000100";
        // A printed Banco do Brasil slip (convênio of 7 digits).
        QTest::newRow("BB, boleto impresso") << 1 << QDate(1997, 10, 7).addDays(8273) << qint64(1500)
            << "0000000000067432988663917" << QString()
            << "00190.00009 00000.067439 29886.639177 1 82730000001500";
        QTest::newRow("Sicoob, OpenBoleto") << 756 << QDate(2013, 5, 14) << qint64(100)
            << "1308702005623500000028901" << QString()
            << "75691.30870 02005.623505 00000.289017 1 56980000000100";
        QTest::newRow("Sicredi, pyboleto") << 748 << QDate(2018, 1, 25) << qint64(9075)
            << "1118324121904340836699106" << "74891741500000090751118324121904340836699106"
            << "74891.11836 24121.904346 08366.991068 1 74150000009075";
        QTest::newRow("Caixa, Stella") << 104 << QDate(2006, 8, 23) << qint64(32112)
            << "0055077000100040000000190" << "10491324200000321120055077000100040000000190" << QString();
    }
    void publicados() {
        QFETCH(int, banco);
        QFETCH(QDate, vencimento);
        QFETCH(qint64, centavos);
        QFETCH(QString, campoLivre);
        QFETCH(QString, codigo);
        QFETCH(QString, linha);
        const QString c = CodigoBarrasBoleto::monta(banco, vencimento, Dinheiro::deCentavos(centavos), campoLivre);
        if (!codigo.isEmpty())
            QCOMPARE(c, codigo);
        const QString l = CodigoBarrasBoleto::linhaDigitavel(c);
        // The typed line has 47 digits with no separators; formataLinha adds the dots and spaces,
        // and soDigitos strips them again to compare the raw digits.
        QCOMPARE(l.size(), 47);
        if (!linha.isEmpty()) {
            QCOMPARE(CodigoBarrasBoleto::formataLinha(l), linha);
            QCOMPARE(l, soDigitos(linha));
        }
    }

    // The general digit is 11 minus the rest; rests of 0 and 1 (which would give 11 and 10) print 1.
    void digitoGeral_data() {
        // Each row gives 41 zeros and two digits, 43 in all, so only the last two digits count in
        // the sum.
        QTest::addColumn<QString>("digitos");
        QTest::addColumn<int>("digito");
        // The last digits weigh 3 and 2: the sums are chosen to leave each rest.
        QTest::newRow("resto 0 → 1") << QString(41, QLatin1Char('0')) + "14" << 1;  // 3 + 8 = 11
        QTest::newRow("resto 1 → 1") << QString(41, QLatin1Char('0')) + "06" << 1;  // 12
        QTest::newRow("resto 2 → 9") << QString(41, QLatin1Char('0')) + "01" << 9;  // 2
        QTest::newRow("resto 10 → 1") << QString(41, QLatin1Char('0')) + "05" << 1; // 10
        QTest::newRow("resto 9 → 2") << QString(41, QLatin1Char('0')) + "30" << 2;  // 9
    }
    void digitoGeral() {
        QFETCH(QString, digitos);
        QFETCH(int, digito);
        QCOMPARE(CodigoBarrasBoleto::digitoGeral(digitos), digito);
    }

    // The amount is checked at both limits of its ten-digit field in cents.
    void valores_data() {
        QTest::addColumn<qint64>("centavos");
        QTest::addColumn<QString>("campoValor");
        QTest::newRow("0,01") << qint64(1) << "0000000001";
        QTest::newRow("99.999.999,99") << qint64(9999999999) << "9999999999";
    }
    void valores() {
        QFETCH(qint64, centavos);
        QFETCH(QString, campoValor);
        const QString livre(25, QLatin1Char('7'));
        // 22/02/2025 is the first day after the factor restart, so the factor is 1000.
        const QString c = CodigoBarrasBoleto::monta(748, QDate(2025, 2, 22), Dinheiro::deCentavos(centavos), livre);
        QCOMPARE(c.size(), 44);
        // Zero-based positions 5-8 hold the factor and 9-18 the amount; the typed line ends with
        // the same 14 digits.
        QCOMPARE(c.mid(5, 4), QStringLiteral("1000"));
        QCOMPARE(c.mid(9, 10), campoValor);
        QCOMPARE(CodigoBarrasBoleto::linhaDigitavel(c).right(14), QStringLiteral("1000") + campoValor);
    }

    void recusados_data() {
        QTest::addColumn<int>("banco");
        QTest::addColumn<QDate>("vencimento");
        QTest::addColumn<qint64>("centavos");
        QTest::addColumn<QString>("campoLivre");
        QTest::addColumn<QString>("mensagem");
        const QString livre(25, QLatin1Char('1'));
        // 10^10 cents is 100,000,000.00, one cent above the largest amount allowed.
        QTest::newRow("100 milhões") << 1 << QDate(2026, 1, 10) << qint64(10000000000) << livre
                                     << "O valor do boleto não pode passar de 99.999.999,99!";
        QTest::newRow("zero") << 1 << QDate(2026, 1, 10) << qint64(0) << livre << "O valor do boleto deve ser maior que zero!";
        QTest::newRow("sem vencimento") << 1 << QDate() << qint64(100) << livre << "Data de vencimento inválida para o boleto!";
        // A 24-digit free field is refused, not padded.
        QTest::newRow("campo livre curto") << 1 << QDate(2026, 1, 10) << qint64(100) << livre.left(24)
                                           << "O campo livre do boleto deve ter 25 dígitos!";
    }
    void recusados() {
        QFETCH(int, banco);
        QFETCH(QDate, vencimento);
        QFETCH(qint64, centavos);
        QFETCH(QString, campoLivre);
        QFETCH(QString, mensagem);
        try {
            CodigoBarrasBoleto::monta(banco, vencimento, Dinheiro::deCentavos(centavos), campoLivre);
            // Reached only when monta returns without throwing.
            QFAIL("montou um código de barras inválido");
        } catch (const Erro& e) {
            QCOMPARE(e.texto(), mensagem);
        }
    }

    // Each bank's free field and nosso número from the issuer's settings, against the published slips
    // above: the same issuer and sequence give the same 25 digits.
    void campoLivre_data() {
        QTest::addColumn<int>("banco");
        QTest::addColumn<QString>("agencia");
        QTest::addColumn<QString>("conta");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("carteira");
        QTest::addColumn<qint64>("numero");
        QTest::addColumn<QDate>("emissao");
        QTest::addColumn<QString>("livre");
        QTest::addColumn<QString>("nossoNumero");
        // Reproduces the free field of the bank's own example slip in publicados_data; an empty
        // nossoNumero skips that comparison.
        QTest::newRow("BB, convênio de 6") << 1 << "1606-X" << "6809350-1" << "050094" << "31" << qint64(1448)
                                           << QDate(2007, 12, 1) << "0500940144816060680935031" << QString();
        QTest::newRow("BB, convênio de 7") << 1 << "1234-5" << "12345-6" << "1234567" << "17" << qint64(42)
                                           << QDate(2026, 1, 5) << "0000001234567000000004217" << "12345670000000042";
        QTest::newRow("Caixa") << 104 << "1234" << "4321-3" << "5507" << "1" << qint64(19) << QDate(2006, 8, 1)
                               << "0055077000100040000000190" << "14000000000000019-7";
        // Agência "0434.08" carries cooperative and post; the free field matches the Sicredi slip
        // in publicados_data.
        QTest::newRow("Sicredi") << 748 << "0434.08" << "" << "36699" << "1" << qint64(124121) << QDate(2018, 1, 2)
                                 << "1118324121904340836699106" << "18/324121-9";
        QTest::newRow("Sicoob") << 756 << "3087" << "" << "56235" << "1" << qint64(2) << QDate(2013, 5, 1)
                                << "1308701005623500000028001" << "0000002-8";
    }
    void campoLivre() {
        QFETCH(int, banco);
        QFETCH(QString, agencia);
        QFETCH(QString, conta);
        QFETCH(QString, codigo);
        QFETCH(QString, carteira);
        QFETCH(qint64, numero);
        QFETCH(QDate, emissao);
        QFETCH(QString, livre);
        QFETCH(QString, nossoNumero);
        // doBanco gives something that tests false for banks without a layout (237 and 0 in
        // semLayout) and is used through -> otherwise.
        const auto layout = CampoLivreBanco::doBanco(banco);
        QVERIFY(layout);
        // Fields are in the order banco, agência, conta, código, carteira; Sicredi and Sicoob rows
        // leave conta empty.
        const DadosCedente c{banco, agencia, conta, codigo, carteira};
        QCOMPARE(layout->campoLivre(c, numero, emissao), livre);
        if (!nossoNumero.isEmpty())
            QCOMPARE(layout->nossoNumero(c, numero, emissao), nossoNumero);
    }

    void semLayout() {
        QVERIFY(!CampoLivreBanco::doBanco(237));
        QVERIFY(!CampoLivreBanco::doBanco(0));
    }

    // Settings that do not fit the bank's layout are refused with the reason, never cut.
    void configuracaoRecusada_data() {
        QTest::addColumn<int>("banco");
        QTest::addColumn<QString>("agencia");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("carteira");
        QTest::addColumn<qint64>("numero");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("BB, convênio de 5") << 1 << "1234" << "12345" << "17" << qint64(1)
                                           << "O convênio do Banco do Brasil deve ter 4, 6 ou 7 dígitos: \"12345\".";
        // With the 6-digit convênio the sequence has five positions, so 100000 is refused.
        QTest::newRow("BB, sequência além de 5 dígitos") << 1 << "1234" << "123456" << "18" << qint64(100000)
                                                         << "O nosso número 100000 não cabe nas 5 posições deste banco!";
        QTest::newRow("Caixa, código com letra") << 104 << "1234" << "55A7" << "1" << qint64(1)
                                                 << "O código do beneficiário deve ter só números: \"55A7\".";
        QTest::newRow("Caixa, sem código") << 104 << "1234" << "" << "1" << qint64(1)
                                           << "O código do beneficiário não foi informado nas configurações do boleto!";
        QTest::newRow("Sicredi, sem posto") << 748 << "0434" << "36699" << "1" << qint64(1)
                                            << "A agência do Sicredi deve ter a cooperativa e o posto (por exemplo 0100.12): \"0434\".";
        QTest::newRow("Sicoob, código longo") << 756 << "3087" << "12345678" << "1" << qint64(1)
                                              << "O código do beneficiário deve ter até 7 dígitos: \"12345678\".";
    }
    void configuracaoRecusada() {
        QFETCH(int, banco);
        QFETCH(QString, agencia);
        QFETCH(QString, codigo);
        QFETCH(QString, carteira);
        QFETCH(qint64, numero);
        QFETCH(QString, mensagem);
        // Conta is the same for every row, since no refusal depends on it.
        const DadosCedente c{banco, agencia, QStringLiteral("1234-5"), codigo, carteira};
        try {
            // Each row's bank is one of those that campoLivre shows with a layout, so doBanco is
            // dereferenced without a check.
            CampoLivreBanco::doBanco(banco)->campoLivre(c, numero, QDate(2026, 1, 5));
            QFAIL("aceitou configurações que não cabem no leiaute");
        } catch (const Erro& e) {
            QCOMPARE(e.texto(), mensagem);
        }
    }
};

COLMEIA_TESTE(TesteCodigoBarrasBoleto)
#include "TesteCodigoBarrasBoleto.moc"
