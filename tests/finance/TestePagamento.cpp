/*
 * Exercises the payment engine Pagamento against a test database by building people, accounts,
 * fees, credits and bank accounts through Fixtura and CenarioPagamento, then driving each
 * Pagamento through Carregar, marking, lines and confirma and reading back the rows left in caixa,
 * contas, valor_caixa, creditos and movimento_contas. Every dialog a step should show is queued
 * beforehand with dialogos().espera in the order it must appear, and most tests then require none
 * left pending, so a missing, extra or reordered message fails. Data-driven tests pair an _data
 * slot with QFETCH, and most tests end by requiring achadosCaixa() to report nothing.
 */
#include "BancoTeste.h"
#include "CenarioPagamento.h"
#include "ConexaoExtra.h"
#include "Creditos.h"
#include "DestinoRelatorio.h"
#include "EstornoMensalidade.h"
#include "Fixtura.h"
#include "Pagamento.h"
#include "ReciboPagamento.h"
#include "RelatorioPreparado.h"
#include "SaidaTexto.h"
#include "Sessao.h"
#include "Sql.h"
#include "TDM.h"
#include "TesteMain.h"

#include <QTest>

using namespace CenarioPagamento;

namespace {

// Keeps the last report run.
class DestinoGuarda : public DestinoRelatorio {
public:
    // Stays null until exibe runs, which lets recibo tell a receipt that ran from one that never
    // reached the destination.
    std::shared_ptr<RelatorioPreparado> relatorio;
    // The bool is ignored, and each call replaces whatever report was kept before.
    void exibe(std::shared_ptr<RelatorioPreparado> r, bool) override { relatorio = r; }
};

} // namespace

// The payment engine over the rows it writes: what a booking leaves in the cash book, the accounts, the
// credits and the bank, what it refuses with nothing written, discounts, rewrites and reversals; the
// cash check finds nothing after each.
class TestePagamento : public QObject {
    Q_OBJECT

    inline static const QDate kDia{2030, 3, 15};

    // Defaults to a receiving entry (tipo 1) on kDia; idCaixa 0 asks for a new entry, while a
    // saved entry's id reopens it as in reescritaMantemLancamento, and tests paying suppliers
    // overwrite tipo afterwards.
    static Pagamento::Entrada receber(qint64 idPessoa, qint64 idCaixa = 0) {
        Pagamento::Entrada e;
        e.tipo = 1;
        e.idPessoa = idPessoa;
        e.idCaixa = idCaixa;
        e.data = kDia;
        return e;
    }

    // The login doubles as the user's name; with comDireito the user also gets every access level
    // tied to FrmCadPagamento's Button1, the right that mensalidadeAnteriorEmAberto checks through
    // the id its password service returns.
    static qint64 usuario(const QString& login, bool comDireito) {
        const qint64 id = Sql::valor("insert into usuarios (modulo, nome, usuario) values ('COLMEIA', ?, ?) returning id",
                                     {login, login})
                              .toLongLong();
        if (comDireito)
            Sql::executa("insert into niveis_acesso (idusuario, idnivelacesso, modulo) select ?, id, 'COLMEIA' from "
                         "tipo_nivel_acesso where formulario='FrmCadPagamento' and controle='Button1'",
                         {id});
        return id;
    }

    // Counts accounts carrying a positive idcaixa, which these tests read as the accounts booked
    // by an entry.
    static int pagas() { return Sql::valor("select count(*) from contas where idcaixa>0").toInt(); }
    // Counts caixa rows of origin type 2, which the tests expect only after an accepted Pagamento.
    static int entradas() { return Sql::valor("select count(*) from caixa where idtipoorigem=2").toInt(); }

private slots:
    void reservaPagamento_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QList<qint64>>("contas");
        QTest::addColumn<QString>("linhas");   // "kind:cents" with "b" for the bank account, "c" for the credit
        QTest::addColumn<qint64>("credito");   // the person's credit, 0 for none
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QString>("gravadas");  // lines written, "" when refused
        QTest::addColumn<QString>("saldoCredito");
        QTest::addColumn<int>("movimentos");   // bank movements

        const QStringList recibo{"Emitir recibo?"};
        // Worked case: an account of 100.00 paid with one kind-1 line of 120.00 leaves 20.00 of
        // change, written as a kind-0 line of 20.00 beside the 120.00, with the change message
        // before the receipt question.
        QTest::newRow("100 pago com 120: troco de 20")
            << 1 << QList<qint64>{10000} << "1:12000" << qint64(0) << (QStringList{"O troco é de 20,00"} + recibo)
            << "0:20.00 1:120.00" << "" << 0;
        QTest::newRow("duas contas, dinheiro e cheque exatos")
            << 1 << QList<qint64>{6000, 4000} << "1:7000 2:3000" << qint64(0) << recibo << "1:70.00 2:30.00" << "" << 0;
        QTest::newRow("a pagar com troco: recusado")
            << 2 << QList<qint64>{10000} << "1:12000" << qint64(0)
            << QStringList{"não é permitido o pagamento de contas com \"troco\""} << "" << "" << 0;
        QTest::newRow("a pagar exato") << 2 << QList<qint64>{10000} << "2:10000" << qint64(0) << QStringList{} << "2:100.00" << ""
                                       << 0;
        // The test's cash holds 500 in each of kinds 1 and 2, so paying 600.00 in kind 1 would
        // leave 500 - 600 = -100, the figure in the message.
        QTest::newRow("a pagar além do caixa: recusado pelo saldo")
            << 2 << QList<qint64>{60000} << "1:60000" << qint64(0)
            << QStringList{"Esta movimentação não é permitida pois o caixa ficaria negativo (-100,00) para o tipo de pagamento "
                           "\"Dinheiro\"!"}
            << "" << "" << 0;
        QTest::newRow("pagamento parcial: recusado")
            << 1 << QList<qint64>{10000} << "1:5000" << qint64(0)
            << QStringList{"O valor informado não é suficiente para o pagamento total"} << "" << "" << 0;
        // Bank lines of 60.00 + 60.00 = 120.00 exceed the 100.00 due; only cash lines may give
        // change, so this is refused rather than leaving 20.00 of change.
        QTest::newRow("duas linhas de banco de 60 para 100: recusado")
            << 1 << QList<qint64>{10000} << "5:6000b 5:6000b" << qint64(0)
            << QStringList{"O valor dos pagamentos em banco e em créditos não pode ser superior"} << "" << "" << 0;
        // Here the same 120.00 is accepted because the excess 20.00 comes out of the cash line,
        // and the single bank line makes one bank movement.
        QTest::newRow("banco 60 e dinheiro 60: troco de 20 do dinheiro")
            << 1 << QList<qint64>{10000} << "5:6000b 1:6000" << qint64(0) << (QStringList{"O troco é de 20,00"} + recibo)
            << "0:20.00 1:60.00 5:60.00" << "" << 1;
        QTest::newRow("duas linhas no banco somando o total")
            << 1 << QList<qint64>{10000} << "5:6000b 4:4000b" << qint64(0) << recibo << "4:40.00 5:60.00" << "" << 2;
        // Two credit lines of 30.00 each draw 60.00 from a credit of 50.00 and are refused
        // together, leaving the saldo at 50.00.
        QTest::newRow("duas linhas estourando um crédito: recusado")
            << 1 << QList<qint64>{10000} << "6:3000c 6:3000c 1:4000" << qint64(5000)
            << QStringList{"O saldo do crédito selecionado não é suficiente"} << "" << "50.00" << 0;
        // A credit line equal to the whole 50.00 saldo is accepted and brings it to 0.00.
        QTest::newRow("crédito igual ao saldo")
            << 1 << QList<qint64>{10000} << "6:5000c 1:5000" << qint64(5000) << recibo << "1:50.00 6:50.00" << "0.00" << 0;
    }
    // Builds the row's accounts, optional cash, bank account and credit, fills the lines from the
    // "kind:cents" text, scripts the expected dialogs and confirms, then checks entries, booked
    // accounts, written lines, credit saldo, bank movements and the cash check.
    void reservaPagamento() {
        QFETCH(int, tipo);
        QFETCH(QList<qint64>, contas);
        QFETCH(QString, linhas);
        QFETCH(qint64, credito);
        QFETCH(QStringList, mensagens);
        QFETCH(QString, gravadas);
        QFETCH(QString, saldoCredito);
        QFETCH(int, movimentos);
        BancoTeste b;
        const qint64 pessoa = Fixtura::pessoa("Ana");
        // Only supplier payments (tipo 2) get a supplier; receiving rows leave it 0 and own the
        // accounts through the person instead.
        const qint64 fornecedor = tipo == 2 ? Fixtura::fornecedor("Agropecuária") : 0;
        for (qint64 c : contas) {
            Fixtura::Conta k;
            k.idTipo = tipo;
            k.idPessoa = tipo == 1 ? pessoa : 0;
            k.idFornecedor = fornecedor;
            k.valor = Dinheiro::deCentavos(c).sql();
            Fixtura::conta(k);
        }
        if (tipo == 2) // the cash that pays them
            Sql::executa("insert into caixa (data, idtipo, idtipoorigem, descricao, idusuario) values ('2030-03-01', 1, 1, 'x', 0)");
        // One valor_caixa row per payment kind 1 and 2 of 500 each, all on the newest caixa row,
        // giving the balance the negative-cash row runs out of.
        if (tipo == 2)
            Sql::executa("insert into valor_caixa (idcaixa, idtipopagamento, valor) select max(c.id), t.id, 500 from caixa c, "
                         "tipo_pagamento t where t.id in (1, 2) group by t.id");
        // Created for every row, so the bank-line rows always have an account to point at.
        const qint64 idBanco = contaBanco();
        const qint64 idCredito = credito > 0 ? CenarioPagamento::credito(pessoa, credito) : 0;

        Pagamento::Entrada e = receber(pessoa);
        e.tipo = tipo;
        e.idPessoa = tipo == 1 ? pessoa : 0;
        e.idFornecedor = fornecedor;
        Pagamento p(e, Sql::banco(), false);
        p.Carregar();
        // Guards the fixtures: Carregar must list exactly the accounts made above for this person
        // or supplier.
        QCOMPARE(p.contas().size(), contas.size());
        p.marcaTodas(true);
        // Each token such as "5:6000b" becomes linha(5, 6000, idBanco, 0), and "6:3000c" becomes
        // linha(6, 3000, 0, idCredito).
        for (const QString& t : linhas.split(' ')) {
            const QStringList kv = t.split(':');
            QString valor = kv[1];
            const bool banco = valor.endsWith('b'), cred = valor.endsWith('c');
            if (banco || cred)
                valor.chop(1);
            p.defineLinha(linha(kv[0].toInt(), valor.toLongLong(), banco ? idBanco : 0, cred ? idCredito : 0), -1);
        }
        // The receipt question is answered Não so no receipt runs; every other message is
        // acknowledged with Ok, in the row's order.
        for (const QString& m : mensagens)
            b.dialogos().espera(m == "Emitir recibo?" ? Botao::Nao : Botao::Ok, m);
        const bool ok = p.confirma();
        // Every scripted dialog must have appeared, including on refusal.
        QCOMPARE(b.dialogos().pendentes(), 0);
        // A row whose gravadas is empty is one expected to be refused.
        QCOMPARE(ok, !gravadas.isEmpty());
        QCOMPARE(linhasGravadas(), gravadas);
        // A refusal must leave no entry and no booked account; an accepted booking makes exactly
        // one entry and books every listed account.
        QCOMPARE(entradas(), ok ? 1 : 0);
        QCOMPARE(pagas(), ok ? int(contas.size()) : 0);
        if (ok) {
            QCOMPARE(p.idCaixaGravado(), Sql::valor("select id from caixa where idtipoorigem=2").toLongLong());
            // The access log text depends on direction, receiving naming the person and paying
            // naming the supplier.
            QCOMPARE(Sql::valor("select count(*) from acessos where descricao starting with ?",
                                {tipo == 1 ? "Recebeu contas de Ana - Valor total das contas: " : "Pagou contas para Agropecuária"})
                         .toInt(),
                     1);
        }
        if (idCredito > 0)
            QCOMPARE(centavos("select saldo from creditos where id=?", {idCredito}), saldoCredito);
        // Checked on refusal too, so a refused booking must leave no bank movement.
        QCOMPARE(Sql::valor("select count(*) from movimento_contas where idvalorcaixa>0").toInt(), movimentos);
        QCOMPARE(achadosCaixa(), QStringList());
    }

    // The shares of a discount over the marked accounts: the last one takes the rounding difference;
    // a service order's account takes none.
    void desconto_data() {
        QTest::addColumn<QList<qint64>>("contas");
        QTest::addColumn<QList<int>>("origens");
        QTest::addColumn<qint64>("desconto");
        QTest::addColumn<QString>("partes");
        // Each share is discount × account ÷ marked total, rounded: 10.00 × 10 ÷ 30 = 3.33 for the
        // first two, and the last takes 10.00 - 6.66 = 3.34.
        QTest::newRow("10 sobre 10/10/10") << QList<qint64>{1000, 1000, 1000} << QList<int>{0, 0, 0} << qint64(1000)
                                           << "3.33 3.33 3.34";
        // 10.00 × 20 ÷ 30 = 6.666… rounds to 6.67, so the last gets 10.00 - 6.67 = 3.33.
        QTest::newRow("10 sobre 20/10") << QList<qint64>{2000, 1000} << QList<int>{0, 0} << qint64(1000) << "6.67 3.33";
        // 1.00 ÷ 7 = 0.1428… gives 0.14 six times, 0.84 in all, so the last takes 1.00 - 0.84 =
        // 0.16.
        QTest::newRow("1 sobre sete de 1,00") << QList<qint64>(7, 100) << QList<int>(7, 0) << qint64(100)
                                              << "0.14 0.14 0.14 0.14 0.14 0.14 0.16";
        // The order's account takes 0.00, so the whole 1.00 lands on the other account.
        QTest::newRow("ordem de serviço fica sem desconto") << QList<qint64>{1000, 1000} << QList<int>{2, 0} << qint64(100)
                                                            << "0.00 1.00";
    }
    // Makes accounts of the given values and origins, marks them all, applies the discount after
    // its confirmation, and compares each account's stored desconto in creation order.
    void desconto() {
        QFETCH(QList<qint64>, contas);
        QFETCH(QList<int>, origens);
        QFETCH(qint64, desconto);
        QFETCH(QString, partes);
        BancoTeste b;
        const qint64 pessoa = Fixtura::pessoa("Ana");
        QList<qint64> ids;
        for (int i = 0; i < contas.size(); ++i) {
            Fixtura::Conta k;
            k.idPessoa = pessoa;
            // Successive due dates give each account a date of its own.
            k.vencimento = QDate(2030, 4, 1).addDays(i);
            k.valor = Dinheiro::deCentavos(contas[i]).sql();
            // An order's receivable is the database's own, kept for a real order.
            ids << (origens[i] == 2 ? Fixtura::contaDeOrdem(pessoa, k.valor) : Fixtura::conta(k));
        }
        Pagamento p(receber(pessoa), Sql::banco(), false);
        p.Carregar();
        p.marcaTodas(true);
        // With every account marked there is something to pay, so a discount is allowed.
        QVERIFY(p.podeDescontar());
        b.dialogos().espera(Botao::Sim, "Confirma o desconto?");
        QVERIFY(p.aplicaDesconto(Dinheiro::deCentavos(desconto)));
        QStringList r;
        for (qint64 id : ids)
            r << centavos("select desconto from contas where id=?", {id});
        QCOMPARE(r.join(' '), partes);
        // Reloaded with the same accounts marked and the new totals.
        QCOMPARE(p.totais().descontos, Dinheiro::deCentavos(desconto));
        // One log row per account of origin 0, so the order's account, which takes no share,
        // writes none.
        QCOMPARE(Sql::valor("select count(*) from acessos where descricao starting with 'Ofereceu desconto de '").toInt(),
                 int(std::count(origens.cbegin(), origens.cend(), 0)));
    }

    // A discount that leaves nothing to pay is refused with nothing written.
    void descontoDoTotalRecusado() {
        BancoTeste b;
        const qint64 pessoa = Fixtura::pessoa("Ana");
        Fixtura::Conta k;
        k.idPessoa = pessoa;
        // An account with Fixtura's default fields.
        const qint64 id = Fixtura::conta(k);
        Pagamento p(receber(pessoa), Sql::banco(), false);
        p.Carregar();
        // Before anything is marked the total to pay is zero, so podeDescontar shows this message
        // and refuses.
        b.dialogos().espera(Botao::Ok, "O \"Valor Total a Pagar\" deve ser maior que zero");
        QVERIFY(!p.podeDescontar());
        p.marcaTodas(true);
        b.dialogos().espera(Botao::Ok, "O \"Valor a pagar\" não pode ser igual ou inferior a zero!");
        QVERIFY(!p.aplicaDesconto(Dinheiro::deCentavos(10000)));
        // The refusal writes no discount on the account.
        QCOMPARE(centavos("select desconto from contas where id=?", {id}), QString("0.00"));
    }

    // March paid while February is open asks for a password and the right; both together ask nothing.
    void mensalidadeAnteriorEmAberto_data() {
        QTest::addColumn<bool>("fevereiro");  // February marked too
        QTest::addColumn<int>("quem");        // 0 cancels, 1 a user without the right, 2 one with it
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<bool>("gravou");
        const QString aviso = "existe ao menos uma mensalidade em aberto com data de vencimento anterior";
        QTest::newRow("março sozinho, cancelado") << false << 0 << QStringList{aviso, "Pagamento cancelado!"} << false;
        QTest::newRow("março sozinho, sem direito") << false << 1 << QStringList{aviso, "Você não tem acesso a esta função!"}
                                                    << false;
        QTest::newRow("março sozinho, com direito") << false << 2 << QStringList{aviso, "Emitir recibo?"} << true;
        QTest::newRow("fevereiro e março juntos") << true << 0 << QStringList{"Emitir recibo?"} << true;
    }
    void mensalidadeAnteriorEmAberto() {
        QFETCH(bool, fevereiro);
        QFETCH(int, quem);
        QFETCH(QStringList, mensagens);
        QFETCH(bool, gravou);
        BancoTeste b;
        const qint64 pessoa = Fixtura::pessoa("Ana");
        const qint64 fev = mensalidade(pessoa, QDate(2030, 2, 1), 5000);
        const qint64 mar = mensalidade(pessoa, QDate(2030, 3, 1), 5000);
        const qint64 semDireito = usuario("beto", false), comDireito = usuario("carla", true);
        Pagamento p(receber(pessoa), Sql::banco(), false);
        int pedidos = 0;
        // The first service is asked for the user who authorizes; pedidos counts how often it is
        // asked.
        p.defineServicos({[&] {
                              ++pedidos;
                              // 0 stands for the password dialog cancelled, the other two for
                              // users without and with the right.
                              return quem == 0 ? qint64(0) : quem == 1 ? semDireito : comDireito;
                          },
                          {}, {}, {}});
        p.Carregar();
        // March is always marked; February only when the row says so.
        for (int i = 0; i < p.contas().size(); ++i)
            p.marca(i, p.contas()[i].id == mar || (fevereiro && p.contas()[i].id == fev));
        // One cash line of exactly the total, so no change message is expected.
        p.defineLinha(linha(1, p.totais().aPagar.centavos()), -1);
        for (const QString& m : mensagens)
            b.dialogos().espera(m == "Emitir recibo?" ? Botao::Nao : Botao::Ok, m);
        QCOMPARE(p.confirma(), gravou);
        QCOMPARE(b.dialogos().pendentes(), 0);
        // The authorizing user is asked for only when an earlier fee stays open beside the marked
        // one.
        QCOMPARE(pedidos, fevereiro ? 0 : 1);
        // Accepted bookings pay one fee, or two when February was marked too.
        QCOMPARE(pagas(), gravou ? (fevereiro ? 2 : 1) : 0);
        QCOMPARE(achadosCaixa(), QStringList());
    }

    // Reopened on its entry, a payment is rewritten in place: the same entry, the unmarked account open
    // again, the deleted lines gone, the change rebuilt.
    void reescritaMantemLancamento() {
        BancoTeste b;
        const qint64 pessoa = Fixtura::pessoa("Ana");
        const qint64 a = mensalidade(pessoa, QDate(2030, 2, 1), 5000);
        const qint64 c = mensalidade(pessoa, QDate(2030, 3, 1), 5000);
        Pagamento p(receber(pessoa), Sql::banco(), false);
        p.Carregar();
        p.marcaTodas(true);
        // 110.00 against two fees of 50.00 gives 10.00 of change.
        p.defineLinha(linha(1, 11000), -1);
        b.dialogos().espera(Botao::Ok, "O troco é de 10,00").espera(Botao::Nao, "Emitir recibo?");
        QVERIFY(p.confirma());
        const qint64 entrada = p.idCaixaGravado();

        // Passing the saved entry's id makes this Pagamento reopen that entry instead of making a
        // new one.
        Pagamento r(receber(pessoa, entrada), Sql::banco(), false);
        r.Carregar();
        // Carregar2 runs after Carregar to bring in the entry's saved lines.
        r.Carregar2();
        QCOMPARE(r.contas().size(), 2);
        QVERIFY(r.contas()[0].cb && r.contas()[1].cb);
        QCOMPARE(r.linhas().size(), 1);  // the change is not loaded
        // The change is rebuilt from the totals: 110.00 - 100.00 = 10.00.
        QCOMPARE(r.totais().troco, Dinheiro::deCentavos(1000));
        // Unmarks the March fee and swaps the 110.00 cash line for 50.00 of kind 2, exact for the
        // February fee alone, so no change message appears.
        r.marca(1, false);
        r.excluiLinha(0);
        r.defineLinha(linha(2, 5000), -1);
        b.dialogos().espera(Botao::Nao, "Emitir recibo?");
        QVERIFY(r.confirma());
        // The rewrite keeps the entry's id and leaves only one origin-2 entry.
        QCOMPARE(r.idCaixaGravado(), entrada);
        QCOMPARE(entradas(), 1);
        QCOMPARE(linhasGravadas(), QString("2:50.00"));
        QCOMPARE(Sql::valor("select idcaixa from contas where id=?", {a}).toLongLong(), entrada);
        // The unmarked fee is released and open again for its full 50.00.
        QCOMPARE(Sql::valor("select idcaixa from contas where id=?", {c}).toLongLong(), 0);
        QCOMPARE(centavos("select saldo from contas where id=?", {c}), QString("50.00"));
        QCOMPARE(achadosCaixa(), QStringList());
    }

    // A list loaded before another workstation paid one of its accounts: booking the others leaves that
    // payment alone, and marking it is refused with nothing written.
    void listaVelhaNaoReabreConta_data() {
        QTest::addColumn<bool>("marcaPaga");
        QTest::newRow("a paga fica desmarcada") << false;
        QTest::newRow("a paga marcada: recusado") << true;
    }
    void listaVelhaNaoReabreConta() {
        QFETCH(bool, marcaPaga);
        BancoTeste b;
        const qint64 pessoa = Fixtura::pessoa("Ana");
        const qint64 a = mensalidade(pessoa, QDate(2030, 2, 1), 5000);
        mensalidade(pessoa, QDate(2030, 3, 1), 5000);
        // Loaded before the other workstation pays, so its list still shows the first account as
        // open.
        Pagamento velha(receber(pessoa), Sql::banco(), false);
        velha.Carregar();
        Pagamento outra(receber(pessoa), Sql::banco(), false);
        outra.Carregar();
        // The first listed account is a, which this second Pagamento pays and books.
        outra.marca(0, true);
        outra.defineLinha(linha(1, 5000), -1);
        b.dialogos().espera(Botao::Nao, "Emitir recibo?");
        QVERIFY(outra.confirma());
        const qint64 entradaOutra = outra.idCaixaGravado();

        // Index 0 in the stale list is the account already paid by outra.
        velha.marca(0, marcaPaga);
        velha.marca(1, true);
        // The total comes from the stale list's own marks.
        velha.defineLinha(linha(1, velha.totais().aPagar.centavos()), -1);
        if (marcaPaga)
            b.dialogos().espera(Botao::Ok, "A conta selecionada já foi quitada por outro lançamento de caixa!");
        else
            b.dialogos().espera(Botao::Nao, "Emitir recibo?");
        QCOMPARE(velha.confirma(), !marcaPaga);
        QCOMPARE(b.dialogos().pendentes(), 0);
        // Either way the account stays booked to the other entry.
        QCOMPARE(Sql::valor("select idcaixa from contas where id=?", {a}).toLongLong(), entradaOutra);
        // A refusal adds no entry; an accepted booking adds a second one.
        QCOMPARE(entradas(), marcaPaga ? 1 : 2);
        if (marcaPaga) // listed again: the paid account is gone from the list, the other still marked
            QVERIFY(velha.contas().size() == 1 && velha.contas()[0].cb);
        QCOMPARE(achadosCaixa(), QStringList());
    }

    // An account made for the person after the list was loaded is not taken by a payment of all the
    // listed ones.
    void contaNovaNaoListadaFicaAberta() {
        BancoTeste b;
        const qint64 pessoa = Fixtura::pessoa("Ana");
        Fixtura::Conta k;
        k.idPessoa = pessoa;
        for (int i = 0; i < 3; ++i)
            Fixtura::conta(k);
        Pagamento p(receber(pessoa), Sql::banco(), false);
        p.Carregar();
        p.marcaTodas(true);
        // The 300.00 line is exact for the three listed accounts, so only the receipt question is
        // expected.
        p.defineLinha(linha(1, 30000), -1);
        // Made after Carregar and before confirma, so it is absent from the list that was loaded.
        const qint64 nova = Fixtura::conta(k);
        b.dialogos().espera(Botao::Nao, "Emitir recibo?");
        QVERIFY(p.confirma());
        QCOMPARE(pagas(), 3);
        // The new account stays with no entry.
        QCOMPARE(Sql::valor("select idcaixa from contas where id=?", {nova}).toLongLong(), 0);
        QCOMPARE(achadosCaixa(), QStringList());
    }

    // A reversal undoes the whole entry: accounts open, the credit's saldo and the bank back.
    void estornoDevolveCreditoEBanco() {
        BancoTeste b;
        const qint64 pessoa = Fixtura::pessoa("Ana");
        const qint64 a = mensalidade(pessoa, QDate(2030, 2, 1), 5000);
        // Fees of 50.00 and 70.00 make 120.00, paid below by the whole 40.00 credit plus 80.00
        // from the bank.
        const qint64 c = mensalidade(pessoa, QDate(2030, 3, 1), 7000);
        const qint64 banco = contaBanco();
        const qint64 credito = CenarioPagamento::credito(pessoa, 4000);
        Pagamento p(receber(pessoa), Sql::banco(), false);
        p.Carregar();
        p.marcaTodas(true);
        p.defineLinha(linha(6, 4000, 0, credito), -1);
        p.defineLinha(linha(5, 8000, banco), -1);
        b.dialogos().espera(Botao::Nao, "Emitir recibo?");
        QVERIFY(p.confirma());
        QCOMPARE(centavos("select saldo from creditos where id=?", {credito}), QString("0.00"));
        // The bank account's saldo shows the 80.00 line.
        QCOMPARE(centavos("select saldo from contas_banco where id=?", {banco}), QString("80.00"));

        // The reversal first names the other account paid with this one and is confirmed with Sim.
        b.dialogos()
            .espera(Botao::Sim, "foi paga juntamente a outras 1 contas!")
            .espera(Botao::Ok, "Pagamento estornado com sucesso.");
        // Reversing through one fee undoes the whole entry, both accounts included.
        QVERIFY(EstornoMensalidade::estorna(feeDaConta(a), "Ana", [] { return true; }, Sql::banco(), false));
        QCOMPARE(entradas(), 0);
        QCOMPARE(pagas(), 0);
        // The second fee is open again for its full 70.00.
        QCOMPARE(centavos("select saldo from contas where id=?", {c}), QString("70.00"));
        QCOMPARE(centavos("select saldo from creditos where id=?", {credito}), QString("40.00"));
        QCOMPARE(centavos("select saldo from contas_banco where id=?", {banco}), QString("0.00"));
        // No bank movement of any kind remains.
        QCOMPARE(Sql::valor("select count(*) from movimento_contas").toInt(), 0);
        QCOMPARE(Sql::valor("select count(*) from acessos where descricao starting with 'Estornou pagamento de mensalidade de'")
                     .toInt(),
                 1);
        QCOMPARE(achadosCaixa(), QStringList());
    }

    // A fee reversal refused before anything is asked.
    void estornoRecusado_data() {
        QTest::addColumn<bool>("paga");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("não paga") << false << "A mensalidade selecionada ainda não foi paga!";
        QTest::newRow("sem conta") << true << "a conta relacionada a mensalidade selecionada não foi localizada!";
    }
    void estornoRecusado() {
        QFETCH(bool, paga);
        QFETCH(QString, mensagem);
        BancoTeste b;
        const qint64 pessoa = Fixtura::pessoa("Ana");
        const qint64 a = mensalidade(pessoa, QDate(2030, 2, 1), 5000);
        b.dialogos().espera(Botao::Ok, mensagem);
        // The "sem conta" row passes 999999 instead of a fee made here and expects the
        // account-not-found message; the other row passes the fee of the unpaid account.
        QVERIFY(!EstornoMensalidade::estorna(paga ? 999999 : feeDaConta(a), "Ana", [] { return true; }, Sql::banco(), false));
        QCOMPARE(b.dialogos().pendentes(), 0);
    }

    // A credit is its own cash entry with one line of cash; changed, the entry follows; spent, it can
    // neither go below what was spent nor be deleted; deleted, its entry goes.
    void creditoEntradaEExclusao() {
        BancoTeste b;
        const qint64 pessoa = Fixtura::pessoa("Ana");
        Creditos cr(Sql::banco(), false);
        Creditos::Credito c = Creditos::novo(pessoa);
        c.data = kDia;
        c.descricao = "adiantamento";
        c.valor = Dinheiro::deCentavos(10000);
        QVERIFY(cr.grava(c));
        QVERIFY(c.id > 0);
        // Reads the value of the credit's entry (origin 3, idorigem the credit's id, tipo 1), but
        // only while that entry has exactly one kind-1 line, so an entry with other lines yields
        // no value.
        const auto entrada = [&] {
            return Sql::valor("select c.valor from caixa c where c.idtipoorigem=3 and c.idorigem=? and c.idtipo=1 and "
                              "(select count(*) from valor_caixa v where v.idcaixa=c.id and v.idtipopagamento=1)=1",
                              {c.id});
        };
        QCOMPARE(Dinheiro::deValor(entrada()).sql(), QString("100.00"));
        c.valor = Dinheiro::deCentavos(8000);
        QVERIFY(cr.grava(c));
        QCOMPARE(Dinheiro::deValor(entrada()).sql(), QString("80.00"));
        // Changing the credit rewrites its entry instead of adding a second one.
        QCOMPARE(Sql::valor("select count(*) from caixa where idtipoorigem=3").toInt(), 1);

        const qint64 conta = mensalidade(pessoa, QDate(2030, 2, 1), 5000);
        Pagamento p(receber(pessoa), Sql::banco(), false);
        p.Carregar();
        p.marcaTodas(true);
        // Spends 50.00 of the 80.00 credit, leaving 30.00.
        p.defineLinha(linha(6, 5000, 0, c.id), -1);
        b.dialogos().espera(Botao::Nao, "Emitir recibo?");
        QVERIFY(p.confirma());
        QCOMPARE(centavos("select saldo from creditos where id=?", {c.id}), QString("30.00"));

        // 40.00 is below the 50.00 already spent, so the change is refused and the entry keeps
        // 80.00.
        c.valor = Dinheiro::deCentavos(4000);
        b.dialogos().espera(Botao::Ok, "O valor do crédito não pode ser menor que o valor já utilizado em pagamentos!");
        QVERIFY(!cr.grava(c));
        QCOMPARE(Dinheiro::deValor(entrada()).sql(), QString("80.00"));
        // Deleting asks for confirmation first and is refused only afterwards, since the credit
        // was spent.
        b.dialogos()
            .espera(Botao::Sim, "Confirma a exclusão do crédito no valor de 80,00?")
            .espera(Botao::Ok, "O crédito já foi utilizado em pagamentos e não pode ser excluído!");
        QVERIFY(!cr.exclui(c.id, [] { return true; }));
        QCOMPARE(Sql::valor("select count(*) from creditos").toInt(), 1);

        // Once the payment is reversed the credit may go, and its entry with it.
        b.dialogos().espera(Botao::Sim).espera(Botao::Ok, "Pagamento estornado com sucesso.");
        QVERIFY(EstornoMensalidade::estorna(feeDaConta(conta), "Ana", [] { return true; }, Sql::banco(), false));
        b.dialogos().espera(Botao::Sim, "Confirma a exclusão do crédito");
        QVERIFY(cr.exclui(c.id, [] { return true; }));
        QCOMPARE(Sql::valor("select count(*) from creditos").toInt(), 0);
        // No caixa row is left: the payment's entry went with the reversal and the credit's with
        // its deletion.
        QCOMPARE(Sql::valor("select count(*) from caixa").toInt(), 0);
        QCOMPARE(b.dialogos().pendentes(), 0);
        QCOMPARE(achadosCaixa(), QStringList());
    }

    // The connection lost in the middle of a booking (another attachment ends it): the failure is shown
    // with the connection made again and the entry not there; nothing was written.
    void conexaoPerdidaNoMeio() {
        BancoTeste b;
        const qint64 pessoa = Fixtura::pessoa("Ana");
        mensalidade(pessoa, QDate(2030, 2, 1), 5000);
        // Firebird's id for this test's own attachment, needed to end exactly this connection from
        // outside.
        const qint64 anexo = Sql::valor("select current_connection from rdb$database").toLongLong();
        // A second connection to the same database file, from which the main attachment is ended.
        ConexaoExtra outra(b.arquivoBanco());
        QVERIFY2(outra.aberta(), qPrintable(outra.erro()));
        Pagamento p(receber(pessoa), Sql::banco(), false);
        bool refeita = false;
        // The fourth service runs when the engine remakes the connection and marks refeita; the
        // fifth is called with step numbers, and at step 8 it deletes the main attachment through
        // the other connection, cutting the booking in the middle.
        p.defineServicos({{},
                          {},
                          {},
                          [&] {
                              dm().desconecta();
                              dm().conecta();
                              refeita = true;
                              return true;
                          },
                          [&](int passo) {
                              if (passo == 8)
                                  Sql::executa("delete from mon$attachments where mon$attachment_id=?", {anexo}, outra.banco());
                          }});
        p.Carregar();
        p.marcaTodas(true);
        p.defineLinha(linha(1, 5000), -1);
        b.dialogos().espera(Botao::Ok, "A conexão foi refeita: o pagamento não foi gravado.");
        QVERIFY(!p.confirma());
        QVERIFY(refeita);
        QCOMPARE(b.dialogos().pendentes(), 0);
        // A different attachment id shows the session really runs on a new connection.
        QVERIFY(Sql::valor("select current_connection from rdb$database").toLongLong() != anexo);
        QCOMPARE(entradas(), 0);
        QCOMPARE(pagas(), 0);
        // Not even the payment lines were left behind.
        QCOMPARE(Sql::valor("select count(*) from valor_caixa").toInt(), 0);
        QCOMPARE(achadosCaixa(), QStringList());
    }

    // After a booking the receipt runs on the new entry: the fees' receipt when fees were paid, else the
    // plain one; a missing report is said so.
    void recibo_data() {
        QTest::addColumn<bool>("mensalidades");
        QTest::addColumn<bool>("semRelatorio");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("mensalidades") << true << false << "Recibo de mensalidades";
        QTest::newRow("contas") << false << false << "Recibo";
        QTest::newRow("relatório apagado") << false << true << "";
    }
    void recibo() {
        QFETCH(bool, mensalidades);
        QFETCH(bool, semRelatorio);
        QFETCH(QString, titulo);
        BancoTeste b;
        // A user holding only the FrmRelatorios SemMenu right, made the logged-in user before
        // paying.
        const qint64 u = usuario("caixa", false);
        Sql::executa("insert into niveis_acesso (idusuario, idnivelacesso, modulo) select ?, id, 'COLMEIA' from "
                     "tipo_nivel_acesso where formulario='FrmRelatorios' and controle='SemMenu'",
                     {u});
        sessao().IdUsuarioLogado = u;
        // Removes the plain receipt's report so the missing-report message is shown.
        if (semRelatorio)
            Sql::executa("delete from relatorios where titulo='Recibo'");
        const qint64 pessoa = Fixtura::pessoa("Ana Souza");
        qint64 fev = 0;
        if (mensalidades) {
            // The February fee's id, later expected in IdMensalidadeAtual; it stays 0 when plain
            // accounts are paid.
            fev = feeDaConta(mensalidade(pessoa, QDate(2030, 2, 1), 5000));
            mensalidade(pessoa, QDate(2030, 3, 1), 7000);
        } else {
            Fixtura::Conta k;
            k.idPessoa = pessoa;
            k.descricao = "Venda de mudas";
            // Both setups total 120.00, fees of 50.00 + 70.00 or this account, so the single 12000
            // line pays exactly.
            k.valor = "120";
            Fixtura::conta(k);
        }
        DestinoGuarda destino;
        // Reports now go to destino instead of being shown; the destination is removed again right
        // after confirma.
        DestinoRelatorio::instala(&destino);
        Pagamento p(receber(pessoa), Sql::banco(), false);
        // The third service emits the receipt for the entry's id.
        p.defineServicos({{}, {}, [](qint64 id) { ReciboPagamento::emite(id); }, {}, {}});
        p.Carregar();
        p.marcaTodas(true);
        p.defineLinha(linha(1, 12000), -1);
        b.dialogos().espera(Botao::Sim, "Emitir recibo?");
        if (semRelatorio)
            b.dialogos().espera(Botao::Ok, "O relatório de \"recibo\" não foi encontrado!");
        QVERIFY(p.confirma());
        DestinoRelatorio::instala(nullptr);
        QCOMPARE(b.dialogos().pendentes(), 0);
        // The receipt runs on the entry just written, whose id the session context holds.
        QCOMPARE(sessao().contexto.IdCaixaAtual, p.idCaixaGravado());
        QCOMPARE(sessao().contexto.IdMensalidadeAtual, fev);
        if (semRelatorio) {
            // With the report deleted, nothing reached the destination.
            QVERIFY(!destino.relatorio);
            return;
        }
        QVERIFY(destino.relatorio);
        const QString texto = SaidaTexto::texto(*destino.relatorio);
        QVERIFY2(texto.contains(titulo) && texto.contains("Recebemos de: Ana Souza") && texto.contains("Valor total: "),
                 qPrintable(texto));
        // Two fees show "Mensalidade" twice; the plain account's description appears once.
        QCOMPARE(texto.count(mensalidades ? "Mensalidade" : "Venda de mudas"), mensalidades ? 2 : 1);
    }

    // The cash check finds a credit whose saldo is not what its lines left, and a bank line without its
    // movement.
    void verificacaoAchaCreditoEBanco() {
        BancoTeste b;
        const qint64 pessoa = Fixtura::pessoa("Ana");
        const qint64 credito = CenarioPagamento::credito(pessoa, 5000);
        const qint64 banco = contaBanco();
        // A hand-made entry of origin 1 to carry a bank line.
        const qint64 caixa = Sql::valor("insert into caixa (data, idtipo, idtipoorigem, descricao, idusuario) values "
                                        "('2030-03-15', 1, 1, 'x', 0) returning id")
                                 .toLongLong();
        // A kind-5 line of 10 on the bank account; with the triggers active the check finds
        // nothing wrong with it.
        Sql::executa("insert into valor_caixa (idcaixa, idtipopagamento, valor, idconta) values (?, 5, 10, ?)", {caixa, banco});
        QCOMPARE(achadosCaixa(), QStringList());
        // What only a writer going around the triggers could leave.
        Sql::executa("alter trigger creditos_saldo inactive");
        // The credit was made with 50.00, so a saldo of 1 no longer matches its lines.
        Sql::executa("update creditos set saldo = 1 where id=?", {credito});
        Sql::executa("alter trigger movimento_contas_pagamento inactive");
        // Removes every bank movement, leaving the bank line without one.
        Sql::executa("delete from movimento_contas");
        const QStringList achados = achadosCaixa();
        // Exactly two findings, the credit first and then the bank line.
        QCOMPARE(achados.size(), 2);
        QVERIFY2(achados[0].startsWith(QString("Crédito %1 de 50,00: saldo 1,00").arg(credito)), qPrintable(achados[0]));
        QVERIFY2(achados[1].contains("0 movimento(s)"), qPrintable(achados[1]));
    }
};

COLMEIA_TESTE(TestePagamento)
#include "TestePagamento.moc"
