#include "BRCodePix.h"
#include "BancoTeste.h"
#include "CodigoBarrasBoleto.h"
#include "ConexaoExtra.h"
#include "EmissaoBoletos.h"
#include "Fixtura.h"
#include "Sessao.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QSet>
#include <QTest>

#include <barrier>
#include <thread>

// Issuing boletos in the database: numbers come from the settings' counter and never repeat, even from
// two workstations at once; a reprint keeps number and codes; a bank without a layout, settings that do
// not fit it or an account that cannot be charged issue nothing.
class TesteEmissaoBoletos : public QObject {
    Q_OBJECT

    // The issuer: a Caixa account with a six-digit beneficiary code.
    static void cedente(int banco = 104, const QString& codigo = QStringLiteral("5507"), const QString& ultimo = QStringLiteral("0")) {
        hoje();
        const qint64 idbanco = Sql::valor(QStringLiteral("insert into bancos (codigo, descricao) values (?, 'Banco') returning id"),
                                          {banco})
                                   .toLongLong();
        const qint64 conta = Sql::valor(QStringLiteral("insert into contas_banco (idbanco, idtipo, descricao, agencia, conta) "
                                                       "values (?, 1, 'Cobrança', '1234', '4321-3') returning id"),
                                        {idbanco})
                                 .toLongLong();
        Sql::executa(QStringLiteral("update configuracoes set cedentecodigo = ?, cedentecarteira = '1', cedenteidconta = ?, "
                                    "cedenteultimodocumento = ? where modulo = 'COLMEIA'"),
                     {codigo, conta, ultimo.toInt()});
    }
    static qint64 aReceber(const QString& valor = QStringLiteral("100")) {
        Fixtura::Conta k;
        k.idPessoa = Fixtura::pessoa(QStringLiteral("Ana"));
        k.valor = valor;
        return Fixtura::conta(k);
    }
    // The day boletos are issued on in these tests.
    static void hoje() { sessao().relogio.fixa(QDateTime(QDate(2030, 3, 10), QTime(9, 0))); }
    static int quantos() { return Sql::valor(QStringLiteral("select count(*) from boletos")).toInt(); }

private slots:
    void emiteEGuardaCodigos() {
        BancoTeste b;
        cedente(104, QStringLiteral("5507"), QStringLiteral("18"));
        const qint64 conta = aReceber(QStringLiteral("321.12"));
        EmissaoBoletos e;
        const auto r = e.emite({conta});
        QVERIFY2(r.ok, qPrintable(r.mensagem));
        QCOMPARE(r.novos, 1);
        QSqlQuery q = Sql::executa(QStringLiteral("select nossonumero, banco, valor, vencimento, emissao, status, codigobarras, "
                                                  "linhadigitavel from boletos where id = ?"),
                                   {r.boletos.value(0)});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 19);
        QCOMPARE(q.value(1).toInt(), 104);
        QCOMPARE(Dinheiro::deValor(q.value(2)).sql(), QStringLiteral("321.12"));
        QCOMPARE(q.value(3).toDate(), QDate(2030, 4, 10));
        QCOMPARE(q.value(4).toDate(), QDate(2030, 3, 10));
        QCOMPARE(q.value(5).toInt(), 1);
        const QString barras = q.value(6).toString();
        QCOMPARE(barras.mid(19), QStringLiteral("0055077000100040000000190"));
        QCOMPARE(q.value(7).toString(), CodigoBarrasBoleto::linhaDigitavel(barras));
        QSqlQuery t = Sql::executa(QStringLiteral("select nossonumerotexto, agenciacodigo, pix, lote from boletos where id = ?"),
                                   {r.boletos.value(0)});
        QVERIFY(t.next());
        QCOMPARE(t.value(0).toString(), QStringLiteral("14000000000000019-7"));
        QCOMPARE(t.value(1).toString(), QStringLiteral("1234 / 005507-7"));
        QVERIFY(t.value(2).isNull());
        QCOMPARE(t.value(3).toLongLong(), r.lote);
        QCOMPARE(Sql::valor(QStringLiteral("select cedenteultimodocumento from configuracoes where modulo = 'COLMEIA'")).toInt(), 19);
    }

    // A reprint, and a second run over the same accounts, give the same boletos and take no number.
    void reimpressaoMantemNumero() {
        BancoTeste b;
        cedente();
        const qint64 a = aReceber();
        const qint64 c = aReceber();
        EmissaoBoletos e;
        const auto r1 = e.emite({a});
        QVERIFY2(r1.ok, qPrintable(r1.mensagem));
        const auto r2 = e.emite({a, c});
        QVERIFY2(r2.ok, qPrintable(r2.mensagem));
        QCOMPARE(r2.novos, 1);
        QCOMPARE(r2.boletos.value(0), r1.boletos.value(0));
        QVERIFY(r2.lote != r1.lote);
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from boletos where lote = ?"), {r2.lote}).toInt(), 2);
        QCOMPARE(Sql::valor(QStringLiteral("select nossonumero from boletos where idconta = ?"), {a}).toInt(), 1);
        QCOMPARE(Sql::valor(QStringLiteral("select nossonumero from boletos where idconta = ?"), {c}).toInt(), 2);
    }

    // With a Pix key in the settings each boleto carries the static QR code of its own amount; the
    // institution's name and city go without accents.
    void pixDoBoleto() {
        BancoTeste b;
        cedente();
        Sql::executa(QStringLiteral("insert into cidades (codigo, nome, uf) values (9999902, 'São Tomé', 'PR')"));
        Sql::executa(QStringLiteral("update configuracoes set chavepix = '11222333000181', nome = 'Sindicato Rural', "
                                    "codcidade = 9999902 where modulo = 'COLMEIA'"));
        EmissaoBoletos e;
        const auto r = e.emite({aReceber(QStringLiteral("87.5"))});
        QVERIFY2(r.ok, qPrintable(r.mensagem));
        const QString pix = Sql::texto(Sql::valor(QStringLiteral("select pix from boletos where id = ?"), {r.boletos[0]}));
        const QString semCrc = QStringLiteral("00020126360014br.gov.bcb.pix011411222333000181520400005303986540587.50"
                                              "5802BR5915Sindicato Rural6008Sao Tome62080504BOL16304");
        QCOMPARE(pix.left(pix.size() - 4), semCrc);
        QCOMPARE(pix.right(4), QStringLiteral("%1").arg(BRCodePix::crc16(semCrc.toLatin1()), 4, 16, QLatin1Char('0')).toUpper());
    }

    // The counter written back lower (an older settings row saved over it) never hands out a number
    // already used.
    void contadorAtrasadoNaoRepete() {
        BancoTeste b;
        cedente();
        EmissaoBoletos e;
        QVERIFY(e.emite({aReceber(), aReceber()}).ok);
        Sql::executa(QStringLiteral("update configuracoes set cedenteultimodocumento = 0 where modulo = 'COLMEIA'"));
        const auto r = e.emite({aReceber()});
        QVERIFY2(r.ok, qPrintable(r.mensagem));
        QCOMPARE(Sql::valor(QStringLiteral("select nossonumero from boletos where id = ?"), {r.boletos.value(0)}).toInt(), 3);
    }

    // Whatever goes wrong, nothing of the run stays: no boleto, the counter where it was.
    void nadaEmitido_data() {
        QTest::addColumn<int>("banco");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("quitada");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("banco sem leiaute") << 237 << "5507" << false
            << "O banco 237 da conta do cedente não tem leiaute de boleto no sistema. Nenhum boleto foi emitido.";
        QTest::newRow("código que não cabe") << 104 << "1234567" << false
            << "O código do beneficiário deve ter até 6 dígitos: \"1234567\". Nenhum boleto foi emitido.";
        QTest::newRow("conta quitada") << 104 << "5507" << true
            << "A conta %1 já está quitada: não se emite boleto para ela. Nenhum boleto foi emitido.";
    }
    void nadaEmitido() {
        QFETCH(int, banco);
        QFETCH(QString, codigo);
        QFETCH(bool, quitada);
        QFETCH(QString, mensagem);
        BancoTeste b;
        cedente(banco, codigo, QStringLiteral("7"));
        const qint64 boa = aReceber();
        const qint64 ruim = aReceber();
        if (quitada)
            Fixtura::quita(ruim);
        const QString codigoRuim = Sql::valor(QStringLiteral("select codigo from contas where id = ?"), {ruim}).toString();
        EmissaoBoletos e;
        const auto r = e.emite({boa, ruim});
        QVERIFY(!r.ok);
        QCOMPARE(r.mensagem, mensagem.contains(QLatin1String("%1")) ? mensagem.arg(codigoRuim) : mensagem);
        QVERIFY(r.boletos.isEmpty());
        QCOMPARE(quantos(), 0);
        QCOMPARE(Sql::valor(QStringLiteral("select cedenteultimodocumento from configuracoes where modulo = 'COLMEIA'")).toInt(), 7);
    }

    void semContaDoCedente() {
        BancoTeste b;
        EmissaoBoletos e;
        const auto r = e.emite({aReceber()});
        QVERIFY(!r.ok);
        QCOMPARE(r.mensagem, QStringLiteral("Informe a conta bancária do cedente na página \"Boletos\" das configurações! "
                                            "Nenhum boleto foi emitido."));
        QCOMPARE(quantos(), 0);
    }

    // What the bank holds cannot be changed in place; an account whose boleto went to the bank is not
    // deleted; one whose boleto never left the office goes with it.
    void boletoProtegido() {
        BancoTeste b;
        cedente();
        const qint64 a = aReceber();
        const qint64 c = aReceber();
        EmissaoBoletos e;
        const auto r = e.emite({a, c});
        QVERIFY(r.ok);
        QVERIFY_THROWS_EXCEPTION(ErroBanco, Sql::executa(QStringLiteral("update boletos set valor = 1 where id = ?"), {r.boletos[0]}));
        QVERIFY_THROWS_EXCEPTION(ErroBanco, Sql::executa(QStringLiteral("update boletos set nossonumero = 99 where id = ?"), {r.boletos[0]}));
        Sql::executa(QStringLiteral("update boletos set status = 2 where id = ?"), {r.boletos[0]});
        QVERIFY_THROWS_EXCEPTION(ErroBanco, Sql::executa(QStringLiteral("delete from contas where id = ?"), {a}));
        Sql::executa(QStringLiteral("delete from contas where id = ?"), {c});
        QCOMPARE(quantos(), 1);
    }

    // Changing an account's amount or due date cancels a boleto still in the office (the next issue
    // numbers a new one) and is refused while the bank holds it; paying it is no such change.
    void contaAlterada() {
        BancoTeste b;
        cedente();
        const qint64 a = aReceber();
        const qint64 c = aReceber();
        EmissaoBoletos e;
        const auto r1 = e.emite({a, c});
        QVERIFY(r1.ok);
        Sql::executa(QStringLiteral("update boletos set status = 2 where id = ?"), {r1.boletos[1]});
        Sql::executa(QStringLiteral("update contas set valor = 150 where id = ?"), {a});
        QCOMPARE(Sql::valor(QStringLiteral("select status from boletos where id = ?"), {r1.boletos[0]}).toInt(), 4);
        QVERIFY_THROWS_EXCEPTION(ErroBanco, Sql::executa(QStringLiteral("update contas set vencimento = '2030-05-10' where id = ?"), {c}));
        const auto r2 = e.emite({a});
        QVERIFY2(r2.ok, qPrintable(r2.mensagem));
        QVERIFY(r2.boletos[0] != r1.boletos[0]);
        QCOMPARE(Sql::valor(QStringLiteral("select nossonumero from boletos where id = ?"), {r2.boletos[0]}).toInt(), 3);
        QCOMPARE(Dinheiro::deValor(Sql::valor(QStringLiteral("select valor from boletos where id = ?"), {r2.boletos[0]})).sql(),
                 QStringLiteral("150.00"));
        Fixtura::quita(c);
        QCOMPARE(Sql::valor(QStringLiteral("select status from boletos where id = ?"), {r1.boletos[1]}).toInt(), 2);
    }

    // A payment booked for a boleto and then reversed leaves the boleto open again at the bank.
    void estornoReabre() {
        BancoTeste b;
        cedente();
        const qint64 a = aReceber();
        EmissaoBoletos e;
        const auto r = e.emite({a});
        QVERIFY(r.ok);
        const qint64 caixa = Fixtura::quita(a);
        Sql::executa(QStringLiteral("update boletos set status = 3, idcaixa = ?, valorpago = 100, datapagamento = '2030-03-15' "
                                    "where id = ?"),
                     {caixa, r.boletos[0]});
        Sql::executa(QStringLiteral("execute procedure setavariavel('ALTINTERNO', 1)"));
        Sql::executa(QStringLiteral("delete from caixa where id = ?"), {caixa});
        Sql::executa(QStringLiteral("execute procedure setavariavel('ALTINTERNO', 0)"));
        QSqlQuery q = Sql::executa(QStringLiteral("select status, idcaixa, valorpago, datapagamento from boletos where id = ?"),
                                   {r.boletos[0]});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 2);
        QVERIFY(q.value(1).isNull());
        QVERIFY(q.value(2).isNull());
        QVERIFY(q.value(3).isNull());
    }

    // Two workstations issuing at the same moment, each on its own connection, released together, many
    // rounds: every boleto has its own number and the counter ends at the highest; asked for the same
    // account, both get its one boleto.
    void corrida_data() {
        QTest::addColumn<bool>("mesmaConta");
        QTest::newRow("contas diferentes") << false;
        QTest::newRow("mesma conta") << true;
    }
    void corrida() {
        QFETCH(bool, mesmaConta);
        BancoTeste b;
        cedente();
        constexpr int kRodadas = 20;
        QList<qint64> contas[2];
        for (int i = 0; i < kRodadas; ++i) {
            contas[0].append(aReceber());
            contas[1].append(mesmaConta ? contas[0].last() : aReceber());
        }
        std::barrier<> barreira(2);
        QString erros[2];
        QList<qint64> obtidos[2];
        auto estacao = [&](int n) {
            ConexaoExtra c(b.arquivoBanco());
            if (!c.aberta()) {
                erros[n] = c.erro();
                barreira.arrive_and_drop();
                return;
            }
            EmissaoBoletos e(c.banco());
            for (int i = 0; i < kRodadas; ++i) {
                barreira.arrive_and_wait();
                const auto r = e.emite({contas[n][i]});
                if (!r.ok && erros[n].isEmpty())
                    erros[n] = r.mensagem;
                obtidos[n].append(r.boletos.value(0));
            }
        };
        std::thread t0(estacao, 0);
        std::thread t1(estacao, 1);
        t0.join();
        t1.join();
        QVERIFY2(erros[0].isEmpty(), qPrintable(erros[0]));
        QVERIFY2(erros[1].isEmpty(), qPrintable(erros[1]));
        const int esperados = mesmaConta ? kRodadas : 2 * kRodadas;
        QCOMPARE(quantos(), esperados);
        QCOMPARE(Sql::valor(QStringLiteral("select count(distinct nossonumero) from boletos")).toInt(), esperados);
        QCOMPARE(Sql::valor(QStringLiteral("select cedenteultimodocumento from configuracoes where modulo = 'COLMEIA'")).toInt(),
                 esperados);
        if (mesmaConta)
            QCOMPARE(obtidos[0], obtidos[1]);
    }
};

COLMEIA_TESTE(TesteEmissaoBoletos)
#include "TesteEmissaoBoletos.moc"
