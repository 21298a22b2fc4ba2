/*
 * Checks how a bank return file is booked. Each case builds a CNAB return from a compact text of
 * occurrences and feeds it to RetornoCobranca::processaDados, against a test database holding a
 * cedente and boletos 101 to 104. It then compares the summary of the last reading, the boleto
 * states, the count of payment cash entries and the cash check findings. The remaining cases feed
 * files that are refused whole, and verify that no boleto state or cash entry changed.
 */
#include "BancoTeste.h"
#include "CenarioCobranca.h"
#include "Pagamento.h"
#include "RetornoCobranca.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

using namespace CenarioCobranca;

// The bank's return booked: liquidations paid through the payment engine once, everything else listed,
// and a file that cannot be taken whole changes nothing; the cash check finds nothing after any of it.
class TesteRetornoCobranca : public QObject {
    Q_OBJECT

    // "numero:movimento:nominal:acrescimos:pago" per boleto, "," between them.
    static QList<ArquivoCnab::Ocorrencia> ocorrencias(const QString& texto) {
        QList<ArquivoCnab::Ocorrencia> r;
        // Items are split on commas, skipping empty ones, then trimmed and split on colons into
        // the five fields above. For example, "101:6:5000:120:5120" gives boleto 101, movement 6,
        // nominal 5000, charges 120 and paid 5120.
        for (const QString& o : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList p = o.trimmed().split(QLatin1Char(':'));
            ArquivoCnab::Ocorrencia x;
            x.nossoNumero = nosso(p[0].toInt());
            x.movimento = p[1].toInt();
            // Amounts are in cents: 5000 shows as 50,00 in the summaries and 5120 as 51,20.
            x.nominal = p[2].toLongLong();
            x.acrescimos = p[3].toLongLong();
            x.pago = p[4].toLongLong();
            // Movement 3 is the one the data rows use for a refusal, so only it carries a reason
            // code.
            if (x.movimento == 3)
                x.motivos = "A1";
            r << x;
        }
        return r;
    }

    // Counts cash entries of origin type 2. The counter payment made in "conta já paga no caixa"
    // is counted too, which is why that row expects 1.
    static int entradas() { return Sql::valor(QStringLiteral("select count(*) from caixa where idtipoorigem=2")).toInt(); }

private slots:
    void retorno_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<int>("leituras");
        QTest::addColumn<bool>("simular");
        QTest::addColumn<QString>("resumo");    // of the last reading
        QTest::addColumn<QString>("estados");
        QTest::addColumn<int>("pagamentos");    // cash entries of payments

        // Three items match boletos 101 to 103 and 999 matches none. The paid total is 51,20 +
        // 75,00 + 20,00 = 146,20, and 104 stays at 2 because the file never mentions it.
        const QString tres = QStringLiteral("101:6:5000:120:5120, 102:6:7500:0:7500, 103:6:2000:0:2000, 999:6:3000:0:3000");
        QTest::newRow("três pagos, um sem boleto")
            << tres << 1 << false << "Pagos: 3 - 146,20\nSem boleto correspondente: 1 - 30,00" << "101:3 102:3 103:3 104:2" << 3;
        // The same file is read twice, and only the second summary is compared. The payment count
        // stays 3, so the repeat books nothing.
        QTest::newRow("lido de novo não paga nada")
            << tres << 2 << false << "Já pagos antes: 3 - 146,20\nSem boleto correspondente: 1 - 30,00" << "101:3 102:3 103:3 104:2" << 3;
        QTest::newRow("simulado não grava") << tres << 1 << true << "Pagos: 3 - 146,20\nSem boleto correspondente: 1 - 30,00"
                                            << "101:2 102:2 103:2 104:2" << 0;
        // The second copy of 102 in one file is listed as already paid, not paid again.
        QTest::newRow("mesmo boleto duas vezes no arquivo")
            << "102:6:7500:0:7500, 102:6:7500:0:7500" << 1 << false << "Pagos: 1 - 75,00\nJá pagos antes: 1 - 75,00"
            << "101:2 102:3 103:2 104:2" << 1;
        // 101 arrives with nominal 4000 against its boleto of 5000, and 102 paid 7000 against
        // 7500. Both are only listed: 40,00 + 70,00 = 110,00.
        QTest::newRow("valores divergentes")
            << "101:6:4000:0:4000, 102:6:7500:0:7000" << 1 << false << "Divergentes: 2 - 110,00" << "101:2 102:2 103:2 104:2" << 0;
        // For this row only, boleto 104 is created at state 4. A bank liquidation of it is
        // divergent and leaves it at 4.
        QTest::newRow("boleto cancelado pago no banco")
            << "104:6:1000:0:1000" << 1 << false << "Divergentes: 1 - 10,00" << "101:2 102:2 103:2 104:4" << 0;
        QTest::newRow("conta já paga no caixa") << "101:6:5000:0:5000" << 1 << false << "Divergentes: 1 - 50,00"
                                                << "101:2 102:2 103:2 104:2" << 1;
        // Movement 3 moves boleto 103 to state 5. Movement 2 for 101 is only listed and leaves it
        // at 2.
        QTest::newRow("registro recusado pelo banco")
            << "103:3:2000:0:0, 101:2:5000:0:0" << 1 << false << "Recusados pelo banco: 1 - 20,00\nOutras ocorrências: 1 - 50,00"
            << "101:2 102:2 103:5 104:2" << 0;
    }

    void retorno() {
        QFETCH(QString, arquivo);
        QFETCH(int, leituras);
        QFETCH(bool, simular);
        QFETCH(QString, resumo);
        QFETCH(QString, estados);
        QFETCH(int, pagamentos);
        BancoTeste b;
        // Keeps the cedente's account id, so the bookkeeping query below can check that each cash
        // line and bank movement goes into it.
        const qint64 conta = cedente();
        boleto(101, 5000);
        boleto(102, 7500);
        boleto(103, 2000);
        boleto(104, 1000, QTest::currentDataTag() == QLatin1String("boleto cancelado pago no banco") ? 4 : 2);
        // The tag has non-ASCII letters, so it is decoded as UTF-8 before comparing.
        if (QString::fromUtf8(QTest::currentDataTag()) == QStringLiteral("conta já paga no caixa")) {
            // The associate paid the fee at the counter too: the bank's money is not booked over it.
            QSqlQuery q = Sql::executa(QStringLiteral("select c.id, c.idpessoa from boletos b inner join contas c on c.id = b.idconta "
                                                      "where b.nossonumero = 101"));
            QVERIFY(q.next());
            Pagamento::Entrada e;
            e.idPessoa = q.value(1).toLongLong();
            e.idConta = q.value(0).toLongLong();
            e.data = kCredito;
            Pagamento p(e, Sql::banco(), false);
            Pagamento::Servicos s;
            // Any dialog the payment tries to show fails the test instead of waiting for an
            // answer.
            s.semDialogos = [](const QString& m) { QFAIL(qPrintable(m)); };
            p.defineServicos(s);
            p.Carregar();
            // One line of 5000 cents, the whole value behind boleto 101, settles the account
            // before the return is read.
            p.defineLinha(CenarioPagamento::linha(1, 5000), -1);
            QVERIFY(p.confirma());
        }
        // The bytes are built once, so every reading in a row processes the identical file.
        const QByteArray dados = ArquivoCnab::junta(ArquivoCnab::retorno(ocorrencias(arquivo)));
        RetornoCobranca::Resultado r;
        // A new processor is made for each reading. r keeps only the last result, which is the one
        // compared.
        for (int i = 0; i < leituras; ++i) {
            r = RetornoCobranca(Sql::banco()).processaDados(dados, simular);
            QVERIFY2(r.ok, qPrintable(r.mensagem));
        }
        QCOMPARE(r.resumo(), resumo);
        if (QString::fromUtf8(QTest::currentDataTag()) == QStringLiteral("conta já paga no caixa"))
            QVERIFY2(r.itens[0].motivo.startsWith(QStringLiteral("A conta já foi paga por outro lançamento de caixa")),
                     qPrintable(r.itens[0].motivo));
        QCOMPARE(CenarioCobranca::estados(), estados);
        QCOMPARE(entradas(), pagamentos);
        QCOMPARE(CenarioPagamento::achadosCaixa(), QStringList());
        // Bookkeeping is checked only when some boleto ended paid (state 3).
        if (!estados.contains(QLatin1String(":3")))
            return;
        // Each paid boleto: its cash entry on the credit day, one bank line of the boleto kind into the
        // issuer's account, the account settled with the bank's charges, the boleto pointing at the entry.
        QSqlQuery q = Sql::executa(QStringLiteral(
            "select b.nossonumero, c.data, v.idtipopagamento, v.valor, v.idconta, k.multa, k.juros, k.idcaixa - b.idcaixa, "
            "b.valorpago, b.jurosmulta, b.datacredito, (select count(*) from movimento_contas m where m.idvalorcaixa = v.id "
            "and m.idconta = ? and m.idtipo = 1) from boletos b inner join caixa c on c.id = b.idcaixa inner join valor_caixa v "
            "on v.idcaixa = c.id inner join contas k on k.id = b.idconta where b.status = 3 order by b.nossonumero"),
            {conta});
        QStringList linhas;
        // One text per paid boleto. The account column prints "?" when the cash line went to an
        // account other than the cedente's. The last number counts type 1 bank movements into the
        // cedente account for that line.
        while (q.next())
            linhas << QStringLiteral("%1 %2 tipo%3 %4 conta%5 multa %6 juros %7 dif%8 pago %9 encargos %10 créd %11 mov%12")
                          .arg(q.value(0).toString(), q.value(1).toDate().toString(Qt::ISODate), q.value(2).toString(),
                               Dinheiro::deValor(q.value(3)).sql(), q.value(4).toLongLong() == conta ? QString() : QStringLiteral("?"),
                               Dinheiro::deValor(q.value(5)).sql(), Dinheiro::deValor(q.value(6)).sql(), q.value(7).toString(),
                               Dinheiro::deValor(q.value(8)).sql())
                          .arg(Dinheiro::deValor(q.value(9)).sql(), q.value(10).toDate().toString(Qt::ISODate), q.value(11).toString());
        // Three paid boletos means the three-boleto file, whose first boleto is 101 with 120 cents
        // of charges: 5000 + 120 gives 51.20, booked as 1.20 interest and no fine. Otherwise only
        // 102 was paid, with no charges.
        QCOMPARE(linhas.first(), linhas.size() == 3
                                     ? QStringLiteral("101 2025-03-17 tipo7 51.20 conta multa 0.00 juros 1.20 dif0 pago 51.20 "
                                                      "encargos 1.20 créd 2025-03-17 mov1")
                                     : QStringLiteral("102 2025-03-17 tipo7 75.00 conta multa 0.00 juros 0.00 dif0 pago 75.00 "
                                                      "encargos 0.00 créd 2025-03-17 mov1"));
    }

    // One payment the cash book refuses (its day closed) refuses the whole file: the others are not paid.
    void diaFechadoRecusaTudo() {
        BancoTeste b;
        cedente();
        boleto(101, 5000);
        boleto(102, 7500);
        QList<ArquivoCnab::Ocorrencia> o = ocorrencias(QStringLiteral("101:6:5000:0:5000, 102:6:7500:0:7500"));
        // Moves the second boleto's credit to another day, written day-month-year as the file
        // carries it.
        o[1].credito = "18032025";
        // These entries fall on that credit day, so that the cash book refuses the payment booked
        // there.
        CenarioCaixa::lanca(QDate(2025, 3, 18), 1, 0, {});
        CenarioCaixa::lanca(QDate(2025, 3, 18), 1, 99, {});
        const RetornoCobranca::Resultado r =
            RetornoCobranca(Sql::banco()).processaDados(ArquivoCnab::junta(ArquivoCnab::retorno(o)), false);
        // The whole file is refused: the message names the file line and the full boleto number,
        // and no item is reported.
        QVERIFY(!r.ok);
        QVERIFY2(r.mensagem.startsWith(QStringLiteral("Nada foi gravado.\n\nLinha 5: o pagamento do boleto 12345670000000102 foi "
                                                      "recusado.")),
                 qPrintable(r.mensagem));
        QVERIFY(r.itens.isEmpty());
        QCOMPARE(CenarioCobranca::estados(), QStringLiteral("101:2 102:2"));
        QCOMPARE(entradas(), 0);
        // No account got a cash entry or interest, so the earlier payment of 101 did not persist
        // either.
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from contas where coalesce(idcaixa, 0) > 0 or juros > 0")).toInt(), 0);
    }

    void arquivoRecusado_data() {
        // How many lines to drop from the end, and which bank code the file header carries.
        QTest::addColumn<int>("cortar");        // lines taken from the end
        QTest::addColumn<QByteArray>("banco");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("truncado") << 1 << QByteArray("001")
                                  << "O arquivo de retorno foi recusado; nada foi gravado.\n\nLinha 10: o arquivo termina sem o "
                                     "trailer de arquivo: está incompleto.";
        QTest::newRow("de outro banco") << 0 << QByteArray("237")
                                        << "O arquivo de retorno foi recusado; nada foi gravado.\n\nLinha 1: o arquivo é do banco "
                                           "237, não do banco do cedente (001).";
    }

    void arquivoRecusado() {
        QFETCH(int, cortar);
        QFETCH(QByteArray, banco);
        QFETCH(QString, mensagem);
        BancoTeste b;
        cedente();
        boleto(101, 5000);
        boleto(102, 7500);
        boleto(103, 2000);
        QList<QByteArray> l = ArquivoCnab::retorno(ocorrencias(QStringLiteral("101:6:5000:0:5000, 102:6:7500:0:7500, 103:6:2000:0:2000")),
                                                   banco);
        // Drops cortar lines from the end; zero keeps the file whole, trailer included.
        l.resize(l.size() - cortar);
        const RetornoCobranca::Resultado r = RetornoCobranca(Sql::banco()).processaDados(ArquivoCnab::junta(l), false);
        QVERIFY(!r.ok);
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(CenarioCobranca::estados(), QStringLiteral("101:2 102:2 103:2"));
        QCOMPARE(entradas(), 0);
    }

    // No cedente() call here, so no issuer account is configured. The reading is refused with the
    // configuration message and boleto 101 stays at state 2.
    void semCedente() {
        BancoTeste b;
        boleto(101, 5000);
        const RetornoCobranca::Resultado r = RetornoCobranca(Sql::banco()).processaDados(
            ArquivoCnab::junta(ArquivoCnab::retorno(ocorrencias(QStringLiteral("101:6:5000:0:5000")))), false);
        QVERIFY(!r.ok);
        QCOMPARE(r.mensagem, QStringLiteral("Informe a conta bancária do cedente nas configurações do sistema (página \"Boletos\")!"));
        QCOMPARE(CenarioCobranca::estados(), QStringLiteral("101:2"));
    }
};

COLMEIA_TESTE(TesteRetornoCobranca)
#include "TesteRetornoCobranca.moc"
