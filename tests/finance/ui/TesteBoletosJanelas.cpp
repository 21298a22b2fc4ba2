/*
 * Exercises boleto issuing from the fee screen. cenario() fixes the clock and configures a cedente
 * account. It creates three associates with March fees, of whom only Ana and Bia are marked to get
 * boletos, and gives Ana an April fee too. Each test triggers one of the screen's actions, answers
 * the expected date and confirmation dialogs, and counts boleto rows per account. DestinoTeste
 * collects what was printed, so the tests can count the reports produced and their pages.
 */
#include "AjudaTelas.h"
#include "BancoTeste.h"
#include "CenarioPagamento.h"
#include "Fixtura.h"
#include "GanchosMensalidades.h"
#include "JanelasPagamento.h"
#include "RelatorioBanco.h"
#include "RelatorioPreparado.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmMensalidades.h"
#include "TesteMain.h"

#include <QAction>
#include <QTest>

// "Gerar boletos" on the fee screen: the month's open fees of associates marked "Gerar boleto" get
// their boletos in one run, printed together; a second run finds nothing left; the fee on the current
// row alone; without the right, nothing.
class TesteBoletosJanelas : public QObject {
    Q_OBJECT

    struct Cenario {
        qint64 ana = 0, bia = 0, caio = 0;
        qint64 contaAna = 0, contaBia = 0, contaCaio = 0, contaAnaAbril = 0;
    };

    static Cenario cenario() {
        // The fixed clock puts "now" in March, so the March fees are the month's and the April one
        // lies ahead.
        sessao().relogio.fixa(QDateTime(QDate(2030, 3, 5), QTime(9, 0)));
        const qint64 idbanco = Sql::valor(QStringLiteral("insert into bancos (codigo, descricao) values (104, 'Caixa') returning id"))
                                   .toLongLong();
        const qint64 conta = Sql::valor(QStringLiteral("insert into contas_banco (idbanco, idtipo, descricao, agencia, conta) "
                                                       "values (?, 1, 'Cobrança', '1234', '4321-3') returning id"),
                                        {idbanco})
                                 .toLongLong();
        // The cedente code and account have to be configured for boletos to be issued.
        Sql::executa(QStringLiteral("update configuracoes set cedentecodigo = '5507', cedenteidconta = ? where modulo = 'COLMEIA'"),
                     {conta});
        Cenario c;
        c.ana = Fixtura::pessoa(QStringLiteral("Ana Lima"));
        c.bia = Fixtura::pessoa(QStringLiteral("Bia Souza"));
        c.caio = Fixtura::pessoa(QStringLiteral("Caio Reis"));
        // Caio is left unmarked, so his open March fee must not get a boleto.
        Sql::executa(QStringLiteral("update pessoas set geraboleto = 'True' where id in (?, ?)"), {c.ana, c.bia});
        c.contaAna = CenarioPagamento::mensalidade(c.ana, QDate(2030, 3, 1), 3000);
        c.contaBia = CenarioPagamento::mensalidade(c.bia, QDate(2030, 3, 1), 4500);
        c.contaCaio = CenarioPagamento::mensalidade(c.caio, QDate(2030, 3, 1), 3000);
        c.contaAnaAbril = CenarioPagamento::mensalidade(c.ana, QDate(2030, 4, 1), 3000);
        return c;
    }
    static int boletos(qint64 conta) {
        return Sql::valor(QStringLiteral("select count(*) from boletos where idconta = ?"), {conta}).toInt();
    }

private slots:
    void doMes() {
        BancoTeste banco;
        UsuarioComDireitos({{QStringLiteral("*"), QStringLiteral("*")}});
        const Cenario c = cenario();
        RegistraJanelasPagamento();
        DestinoTeste destino;
        TFrmMensalidades f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // The due date is asked for first, then the count to confirm: 2, for Ana's and Bia's March
        // fees.
        banco.dialogos().esperaData(QDate(2030, 3, 20)).espera(Botao::Sim, QStringLiteral("Serão gerados 2 boleto(s)."));
        f.acao(QStringLiteral("Gerarboletos1"))->trigger();
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(boletos(c.contaAna), 1);
        QCOMPARE(boletos(c.contaBia), 1);
        QCOMPARE(boletos(c.contaCaio), 0);
        QCOMPARE(boletos(c.contaAnaAbril), 0);
        QCOMPARE(destino.recebidos.size(), 1);
        // A single printout whose two pages are the two boletos of the run.
        QCOMPARE(destino.recebidos[0]->numeroPaginas(), 2);

        // The second run finds no open fee without a boleto, prints nothing and issues no new
        // boleto.
        banco.dialogos().esperaData(QDate(2030, 3, 20)).espera(Botao::Ok, QStringLiteral("Não há mensalidades em aberto"));
        f.acao(QStringLiteral("Gerarboletos1"))->trigger();
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from boletos")).toInt(), 2);
        QCOMPARE(destino.recebidos.size(), 1);
        f.hide();
    }

    // The fee on the current row only; declining the question issues nothing.
    void selecionada() {
        BancoTeste banco;
        UsuarioComDireitos({{QStringLiteral("*"), QStringLiteral("*")}});
        const Cenario c = cenario();
        RegistraJanelasPagamento();
        DestinoTeste destino;
        TFrmMensalidades f;
        // Sets the associate before the window shows, then selects her, so that the list holds her
        // fees only.
        f.IdAssociado = c.ana;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.EscolheAssociado(c.ana);
        // At least the March and April fees of Ana are listed, so the selected row is one of them.
        QVERIFY(f.modelo()->rowCount() >= 2);
        // Answering no to the question must issue nothing; the same action then runs again,
        // answered yes.
        banco.dialogos().espera(Botao::Nao, QStringLiteral("Serão gerados 1 boleto(s)."));
        f.acao(QStringLiteral("Gerarboletoselecionada1"))->trigger();
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from boletos")).toInt(), 0);
        banco.dialogos().espera(Botao::Sim, QStringLiteral("Serão gerados 1 boleto(s)."));
        f.acao(QStringLiteral("Gerarboletoselecionada1"))->trigger();
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from boletos")).toInt(), 1);
        // Exactly one of Ana's two fees, whichever the current row holds, got the boleto.
        QCOMPARE(boletos(c.contaAna) + boletos(c.contaAnaAbril), 1);
        QCOMPARE(destino.recebidos.size(), 1);
        f.hide();
    }

    void semDireito() {
        BancoTeste banco;
        // The user's only right is the screen's ToolButton1, so the generate action is refused
        // with the access message and no boleto is created.
        UsuarioComDireitos({{QStringLiteral("FrmMensalidades"), QStringLiteral("ToolButton1")}});
        cenario();
        RegistraJanelasPagamento();
        TFrmMensalidades f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Você não tem acesso a esta função!"));
        f.acao(QStringLiteral("Gerarboletos1"))->trigger();
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from boletos")).toInt(), 0);
        f.hide();
    }
};

COLMEIA_TESTE(TesteBoletosJanelas)
#include "TesteBoletosJanelas.moc"
