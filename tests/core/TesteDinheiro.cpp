/*
 * Checks Dinheiro, which holds an amount as a whole number of centavos, and the field handlers
 * that turn typed text into values. Dinheiro reads period-decimal text through deTexto,
 * comma-decimal typing through doDigitado and variants through deValor. It writes SQL text and
 * Brazilian display text, and proporcao scales by a fraction. The handlers return a ValorDigitado
 * whose valor is null when nothing usable was typed and whose mensagem carries any warning or
 * refusal.
 */
#include "CamposEntrada.h"
#include "Dinheiro.h"
#include "Registro.h"
#include "Sessao.h"
#include "TesteMain.h"

#include <QTest>

// Money arithmetic and the field input handlers.
class TesteDinheiro : public QObject {
    Q_OBJECT
private slots:
    void init() {
        Sessao::reinicia();
        // The date field judges plausibility against today, so today is pinned to 13/12/2026 and
        // the range checks give the same answer on any day.
        sessao().relogio.fixa(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
    }

    // Doubles printed in full, such as 1234.5600000000002, must round to the nearest centavo
    // rather than be cut off. Exact halves round away from zero, so 0.005 gives 1 and -0.005 gives
    // -1.
    void deTexto_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qlonglong>("centavos");
        QTest::newRow("simples") << "1234.56" << true << 123456LL;
        QTest::newRow("ruido de double") << "1234.5600000000002" << true << 123456LL;
        QTest::newRow("ruido para baixo") << "0.56999999999999995" << true << 57LL;
        QTest::newRow("negativo") << "-0.29000000000000004" << true << -29LL;
        QTest::newRow("meio arredonda para longe") << "0.005" << true << 1LL;
        QTest::newRow("meio negativo") << "-0.005" << true << -1LL;
        QTest::newRow("inteiro") << "42" << true << 4200LL;
        // Exponents are accepted: 1e-05 is far below half a centavo and gives 0, while 1.5E+3 is
        // 1500.00, or 150000 centavos.
        QTest::newRow("expoente") << "1e-05" << true << 0LL;
        QTest::newRow("expoente positivo") << "1.5E+3" << true << 150000LL;
        QTest::newRow("grande") << "99999999999.99" << true << 9999999999999LL;
        QTest::newRow("so fracao") << ".5" << true << 50LL;
        // A comma is not a decimal separator for deTexto, and trailing letters or empty text give
        // no value at all.
        QTest::newRow("lixo") << "12a" << false << 0LL;
        QTest::newRow("vazio") << "" << false << 0LL;
        QTest::newRow("virgula nao") << "1,5" << false << 0LL;
    }
    void deTexto() {
        QFETCH(QString, texto);
        QFETCH(bool, ok);
        QFETCH(qlonglong, centavos);
        const auto d = Dinheiro::deTexto(texto);
        QCOMPARE(d.has_value(), ok);
        if (ok)
            QCOMPARE(d->centavos(), centavos);
    }

    // Formatting uses periods for thousands and a comma for decimals. With fewer places than
    // centavos the amount is rounded, so 150 centavos at 0 places is 1.50 and prints as 2.
    void formata_data() {
        QTest::addColumn<qlonglong>("centavos");
        QTest::addColumn<int>("decimais");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("milhar") << 123456LL << 2 << "1.234,56";
        QTest::newRow("milhoes") << 123456789LL << 2 << "1.234.567,89";
        QTest::newRow("negativo") << -5LL << 2 << "-0,05";
        QTest::newRow("zero") << 0LL << 2 << "0,00";
        QTest::newRow("tres casas") << 150LL << 3 << "1,500";
        QTest::newRow("sem casas arredonda") << 150LL << 0 << "2";
        // 1234 centavos at 1 place is 12.34, which rounds down to 12,3.
        QTest::newRow("uma casa") << 1234LL << 1 << "12,3";
        // -1 centavo at 0 places rounds to zero and prints with no minus sign.
        QTest::newRow("negativo que some") << -1LL << 0 << "0";
    }
    void formata() {
        QFETCH(qlonglong, centavos);
        QFETCH(int, decimais);
        QFETCH(QString, esperado);
        QCOMPARE(Dinheiro::deCentavos(centavos).formata(decimais), esperado);
    }

    void sqlEDigitado() {
        // sql uses a period and two places, and keeps both the sign and the leading zero.
        QCOMPARE(Dinheiro::deCentavos(-123456).sql(), QStringLiteral("-1234.56"));
        QCOMPARE(Dinheiro::deCentavos(7).sql(), QStringLiteral("0.07"));
        QCOMPARE(Dinheiro::doDigitado("1.234,56")->centavos(), 123456);
        QCOMPARE(Dinheiro::doDigitado("-0,5")->centavos(), -50);
        // A second comma makes the typed text invalid, so doDigitado returns an empty result.
        QVERIFY(!Dinheiro::doDigitado("1,2,3"));
        QCOMPARE(Dinheiro::deValor(QVariant(QStringLiteral("10.10"))).centavos(), 1010);
        // The double 0.29 is not exact in binary, yet it converts to 29 centavos; an empty
        // QVariant gives zero.
        QCOMPARE(Dinheiro::deValor(QVariant(0.29)).centavos(), 29);
        QCOMPARE(Dinheiro::deValor(QVariant(3)).centavos(), 300);
        QCOMPARE(Dinheiro::deValor(QVariant()).centavos(), 0);
    }

    // proporcao multiplies by num/den and rounds to the nearest centavo. For example, 1000 times
    // 2/3 is 666.67, which gives 667. A zero divisor gives 0 instead of failing.
    void proporcao_data() {
        QTest::addColumn<qlonglong>("centavos");
        QTest::addColumn<qlonglong>("num");
        QTest::addColumn<qlonglong>("den");
        QTest::addColumn<qlonglong>("esperado");
        QTest::newRow("terco") << 1000LL << 1LL << 3LL << 333LL;
        QTest::newRow("dois tercos") << 1000LL << 2LL << 3LL << 667LL;
        QTest::newRow("meio centavo sobe") << 1LL << 1LL << 2LL << 1LL;
        QTest::newRow("negativo") << -1000LL << 2LL << 3LL << -667LL;
        QTest::newRow("divisor zero") << 1000LL << 1LL << 0LL << 0LL;
        // The intermediate product here, 9e20, is beyond the range of qlonglong, so this row fails
        // if proporcao multiplies first in 64 bits.
        QTest::newRow("sem estouro") << 900000000000000LL << 1000000LL << 1000000LL << 900000000000000LL;
    }
    void proporcao() {
        QFETCH(qlonglong, centavos);
        QFETCH(qlonglong, num);
        QFETCH(qlonglong, den);
        QFETCH(qlonglong, esperado);
        QCOMPARE(Dinheiro::deCentavos(centavos).proporcao(num, den).centavos(), esperado);
    }

    // Dates before 1900, or more than three years after the pinned today, raise a warning but keep
    // their value. 13/12/2029 is exactly three years ahead and passes, while the next day warns.
    // Unreadable or empty text gives a null value with no message.
    void campoData_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QDateTime>("valor");
        QTest::addColumn<bool>("avisa");
        QTest::newRow("normal") << "05/03/2012" << QDateTime(QDate(2012, 3, 5), QTime(0, 0)) << false;
        QTest::newRow("antes de 1900") << "31/12/1899" << QDateTime(QDate(1899, 12, 31), QTime(0, 0)) << true;
        QTest::newRow("tres anos adiante") << "13/12/2029" << QDateTime(QDate(2029, 12, 13), QTime(0, 0)) << false;
        QTest::newRow("alem de tres anos") << "14/12/2029" << QDateTime(QDate(2029, 12, 14), QTime(0, 0)) << true;
        QTest::newRow("ilegivel") << "32/13/2012" << QDateTime() << false;
        QTest::newRow("vazio") << "" << QDateTime() << false;
    }
    void campoData() {
        QFETCH(QString, texto);
        QFETCH(QDateTime, valor);
        QFETCH(bool, avisa);
        // The field name passed in appears in quotes inside the warning.
        const ValorDigitado r = TRequisicaoDATASetText(texto, "DATANASCIMENTO");
        if (valor.isValid())
            QCOMPARE(r.valor.toDateTime(), valor);
        else
            QVERIFY(r.valor.isNull());
        QCOMPARE(r.mensagem, avisa ? QStringLiteral("Valor improvável para o campo \"DATANASCIMENTO\"!") : QString());
    }

    void campoValor_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<bool>("recusa");
        // MoneySetText returns a period-decimal string with at least two places, so 10 becomes
        // 10.00 while 2,125 keeps its three places.
        QTest::newRow("milhar") << "1.234,56" << QVariant(QStringLiteral("1234.56")) << false;
        QTest::newRow("inteiro") << "10" << QVariant(QStringLiteral("10.00")) << false;
        QTest::newRow("quantidade") << "2,125" << QVariant(QStringLiteral("2.125")) << false;
        QTest::newRow("negativo") << "-3,5" << QVariant(QStringLiteral("-3.50")) << false;
        // Blank input clears the value without a message, while unreadable text is refused with
        // one.
        QTest::newRow("vazio") << " " << QVariant() << false;
        QTest::newRow("letras") << "abc" << QVariant() << true;
        QTest::newRow("duas virgulas") << "1,2,3" << QVariant() << true;
    }
    void campoValor() {
        QFETCH(QString, texto);
        QFETCH(QVariant, valor);
        QFETCH(bool, recusa);
        const ValorDigitado r = MoneySetText(texto);
        if (valor.isValid())
            QCOMPARE(r.valor.toString(), valor.toString());
        else
            QVERIFY(r.valor.isNull());
        QCOMPARE(!r.mensagem.isEmpty(), recusa);
    }

    // Plates are accepted in either the three-letters-four-digits form or the Mercosul form, with
    // or without a space and in any letter case. Accepted text is stored trimmed and upper-cased,
    // spacing as typed.
    void placa_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("antiga") << "ABC 1234" << true;
        QTest::newRow("antiga sem espaco") << "abc1234" << true;
        QTest::newRow("mercosul") << "BRA2E19" << true;
        QTest::newRow("mercosul com espaco") << "bra 2e19" << true;
        // Plates that are too short, or digits only, are refused with a message naming the
        // expected format.
        QTest::newRow("curta") << "AB 123" << false;
        QTest::newRow("numeros") << "1234567" << false;
    }
    void placa() {
        QFETCH(QString, texto);
        QFETCH(bool, aceita);
        const ValorDigitado r = PlacaSetText(texto);
        QCOMPARE(r.mensagem.isEmpty(), aceita);
        if (!aceita)
            QCOMPARE(r.mensagem, QStringLiteral("O campo \"placa\" deve conter um valor no formato \"ABC 1234\"!"));
        else
            QCOMPARE(r.valor.toString(), texto.trimmed().toUpper());
    }

    // TextoDoValor prints dates as dd/MM/yyyy and times with seconds. A decimal string uses the
    // scale to turn its period into a comma, while at scale 0 the string is left as it is. A null
    // typed variant gives empty text.
    void textoDoValor_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<int>("escala");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("data") << QVariant(QDate(2012, 3, 5)) << 0 << "05/03/2012";
        QTest::newRow("data e hora") << QVariant(QDateTime(QDate(2012, 3, 5), QTime(8, 9, 10))) << 0 << "05/03/2012 08:09:10";
        QTest::newRow("decimal") << QVariant(QStringLiteral("1234.50")) << 2 << "1234,50";
        QTest::newRow("texto com ponto") << QVariant(QStringLiteral("12.5")) << 0 << "12.5";
        QTest::newRow("nulo") << QVariant(QMetaType(QMetaType::QString)) << 0 << "";
        QTest::newRow("hora") << QVariant(QTime(17, 0)) << 0 << "17:00:00";
    }
    void textoDoValor() {
        QFETCH(QVariant, valor);
        QFETCH(int, escala);
        QFETCH(QString, esperado);
        QCOMPARE(TextoDoValor(valor, escala), esperado);
    }
};

COLMEIA_TESTE(TesteDinheiro)
#include "TesteDinheiro.moc"
