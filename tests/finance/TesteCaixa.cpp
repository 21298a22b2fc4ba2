/*
 * Tests for the cash book: Caixa's checks against the day's states, closings, change given back,
 * withdrawal limits, rollback when cash would go negative, and two workstations racing.
 * CenarioCaixa's lanca seeds cash rows as (date, idtipo, idtipoorigem, {payment kind, cents}). In
 * these tests idtipo 1 is a credit and 2 a debit, origin 0 is an opening, 1 a movement and 99 a
 * closing. Payment kind 1 is the one the messages call "Dinheiro". The controla flag passed to
 * Caixa, LancamentoCaixa and MovimentoCaixa selects whether the day is governed by openings. The
 * race tests run two threads through duasEstacoes and expect exactly one of them to succeed.
 */
#include "BancoTeste.h"
#include "ConexaoExtra.h"
#include "Caixa.h"
#include "CenarioCaixa.h"
#include "ConfigArquivo.h"
#include "Erro.h"
#include "EstornoCaixa.h"
#include "LancamentoCaixa.h"
#include "MovimentoCaixa.h"
#include "Sessao.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QSqlError>
#include <QTest>
#include <barrier>
#include <thread>

using namespace CenarioCaixa;

// The cash book's operations against the day's states, and every path that changes cash undone whole
// when a counted kind would go below 0.
class TesteCaixa : public QObject {
    Q_OBJECT

    inline static const QDate kDia{2024, 3, 11};

    // Two workstations, each with its own connection, meeting at a barrier before `trabalho`.
    template <typename F>
    static QStringList duasEstacoes(const BancoTeste& banco, F trabalho) {
        // The barrier expects both threads. A thread whose connection fails drops out of it, so
        // the other thread is not left waiting forever.
        std::barrier<> barreira(2);
        QStringList resultados[2];
        auto estacao = [&](int n) {
            // Each thread opens its own connection, because a Qt SQL connection may only be used
            // from the thread that created it.
            ConexaoExtra conexao(banco.arquivoBanco());
            if (conexao.aberta()) {
                // Both stations wait here, so their work starts together and the two transactions
                // overlap.
                barreira.arrive_and_wait();
                QSqlDatabase db = conexao.banco();
                resultados[n] << trabalho(db);
            } else {
                resultados[n] << conexao.erro();
                barreira.arrive_and_drop();
            }
        };
        // The threads capture the barrier and the results by reference, so both are joined before
        // this frame returns. The list holds station 0's result, then station 1's.
        std::thread a(estacao, 0);
        std::thread b(estacao, 1);
        a.join();
        b.join();
        return resultados[0] + resultados[1];
    }

private slots:
    // Each row names a day state, an operation and the refusal expected. A closing can be deleted
    // while no later day is open. A later opening blocks changes to the day even when the day
    // itself is not closed ("posterior sem fechamento"). An unclosed previous day blocks a new
    // opening.
    void estadosDoDia_data() {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QString>("mensagem");   // empty: done
        const QString naoAberto = QStringLiteral("O caixa ainda não foi aberto para a data informada!");
        const QString jaAberto = QStringLiteral("O caixa já foi aberto para a data informada!");
        QTest::newRow("não aberto, novo") << "nao aberto" << "novo" << naoAberto;
        QTest::newRow("não aberto, abertura") << "nao aberto" << "abertura" << "";
        QTest::newRow("não aberto, fechamento") << "nao aberto" << "fechamento" << naoAberto;
        QTest::newRow("aberto, novo") << "aberto" << "novo" << "";
        QTest::newRow("aberto, abertura") << "aberto" << "abertura" << jaAberto;
        QTest::newRow("aberto, fechamento") << "aberto" << "fechamento" << "";
        QTest::newRow("aberto, alterar") << "aberto" << "alterar" << "";
        QTest::newRow("fechado, novo") << "fechado" << "novo"
                                       << "O caixa já foi fechado para a data informada! Não é possível fazer novos lançamentos!";
        QTest::newRow("fechado, abertura") << "fechado" << "abertura" << jaAberto;
        QTest::newRow("fechado, fechamento") << "fechado" << "fechamento" << "O caixa atual já foi fechado!";
        QTest::newRow("fechado, alterar")
            << "fechado" << "alterar"
            << "O caixa já foi fechado para a data informada! Não é possível fazer alterações nos lançamentos!";
        QTest::newRow("fechado, excluir movimento")
            << "fechado" << "excluir" << "O caixa já foi fechado para a data informada! Não é possível excluir o lançamento!";
        QTest::newRow("fechado, excluir fechamento") << "fechado" << "excluir fechamento" << "";
        QTest::newRow("posterior aberto, alterar")
            << "posterior sem fechamento" << "alterar"
            << "Houve uma abertura de caixa para uma data posterior a data informada (12/03/2024)! Não é possível fazer "
               "alterações nos lançamentos!";
        QTest::newRow("posterior aberto, excluir fechamento")
            << "posterior" << "excluir fechamento"
            << "Já houve abertura de um caixa posterior ao atual (12/03/2024)! Não é possível excluir o lançamento!";
        QTest::newRow("posterior aberto, abertura") << "posterior" << "abertura" << jaAberto;
        QTest::newRow("dia anterior aberto, abertura")
            << "anterior aberto" << "abertura"
            << "O caixa anterior (10/03/2024) ainda não foi fechado! Não é possível abrir o caixa para a data informada!";
    }
    void estadosDoDia() {
        QFETCH(QString, estado);
        QFETCH(QString, operacao);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        qint64 movimento = 0, fechamento = 0;
        // "anterior aberto" only opens the day before and never closes it.
        if (estado == QLatin1String("anterior aberto"))
            lanca(kDia.addDays(-1), 1, 0, {{1, 5000}});
        // Every state except "nao aberto" and "anterior aberto" has an opening of 50 and one
        // movement of 10 on the day.
        if (estado != QLatin1String("nao aberto") && estado != QLatin1String("anterior aberto")) {
            lanca(kDia, 1, 0, {{1, 5000}});
            movimento = lanca(kDia, 1, 1, {{1, 1000}});
        }
        // The closing is a type-2 row with origin 99 and takes out the 60 held (50 + 10).
        if (estado == QLatin1String("fechado") || estado == QLatin1String("posterior"))
            fechamento = lanca(kDia, 2, 99, {{1, 6000}});
        // Both "posterior" states open the next day. Only "posterior" closes the day first.
        if (estado.startsWith(QLatin1String("posterior")))
            lanca(kDia.addDays(1), 1, 0, {{1, 6000}});
        if (!mensagem.isEmpty())
            banco.dialogos().espera(Botao::Ok, mensagem);
        Caixa caixa(true);
        bool feito = false;
        if (operacao == QLatin1String("novo"))
            feito = caixa.podeNovo(kDia);
        else if (operacao == QLatin1String("abertura"))
            feito = caixa.abertura(kDia).has_value();
        else if (operacao == QLatin1String("fechamento"))
            feito = caixa.fechamento(kDia).has_value();
        else if (operacao == QLatin1String("alterar")) {
            // somenteLeitura returns the reason as text, empty when the movement can be changed.
            // The test shows that text itself so the armed dialog is consumed.
            const QString motivo = caixa.somenteLeitura(movimento);
            feito = motivo.isEmpty();
            if (!feito)
                sessao().dialogos->informacao(motivo);
        } else if (operacao == QLatin1String("excluir"))
            feito = caixa.podeExcluir(movimento) && caixa.exclui(movimento);
        else
            feito = caixa.podeExcluir(fechamento) && caixa.exclui(fechamento);
        QCOMPARE(feito, mensagem.isEmpty());
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // The closing takes out the day's balance per counted kind, so the day after a closed one opens with
    // nothing carried over.
    void fechamentoLevaSaldo() {
        BancoTeste banco;
        Caixa caixa(true);
        const QDate ontem = kDia.addDays(-1);
        QVERIFY(caixa.abertura(ontem));
        // Worked numbers: kind 1 holds 120 in, less 20 given back as kind 0 and 15 taken out,
        // which is 85. Kind 2 holds 30. Kind 4's 99 is not among the values the closing writes, so
        // the closing has exactly two values.
        lanca(ontem, 1, 1, {{1, 12000}, {0, 2000}, {2, 3000}, {4, 9900}});
        lanca(ontem, 2, 1, {{1, 1500}});
        const auto fechamento = caixa.fechamento(ontem);
        QVERIFY(fechamento);
        QCOMPARE(conta("select count(*) from valor_caixa where idcaixa=?", {*fechamento}), 2);
        QCOMPARE(centavos("select valor from valor_caixa where idcaixa=? and idtipopagamento=1", {*fechamento}), 8500);
        QCOMPARE(centavos("select valor from valor_caixa where idcaixa=? and idtipopagamento=2", {*fechamento}), 3000);
        // After the closing the day's total is 0, and the next day's opening carries no values.
        QCOMPARE(caixa.total(ontem).centavos(), 0);
        const auto abertura = caixa.abertura(kDia);
        QVERIFY(abertura);
        QCOMPARE(conta("select count(*) from valor_caixa where idcaixa=?", {*abertura}), 0);
    }

    // A cash receipt of 120 with 20 given back counts 100 in cash, and the day closes on one value of 100.
    void trocoContaNoDinheiro() {
        BancoTeste banco;
        Caixa caixa(true);
        QVERIFY(caixa.abertura(kDia));
        LancamentoCaixa l = LancamentoCaixa::novo(kDia);
        l.controla = true;
        l.idtipo = 1;
        l.descricao = QStringLiteral("Recebimento");
        // In defineValor the second field is the payment kind and the last argument is the
        // position in the editor: -1 adds a new value and 0 replaces the first one.
        l.defineValor({0, 1, Dinheiro::deCentavos(12000), {}, {}}, -1);
        l.defineValor({0, 0, Dinheiro::deCentavos(2000), {}, {}}, -1);
        QVERIFY(l.grava());
        // Both valor and contabilizado hold the net 100.
        QCOMPARE(centavos("select valor from caixa where id=?", {l.id}), 10000);
        QCOMPARE(centavos("select contabilizado from caixa where id=?", {l.id}), 10000);
        QCOMPARE(caixa.total(kDia).centavos(), 10000);
        const auto f = caixa.fechamento(kDia);
        QVERIFY(f);
        QCOMPARE(conta("select count(*) from valor_caixa where idcaixa=?", {*f}), 1);
        QCOMPARE(centavos("select valor from valor_caixa where idcaixa=? and idtipopagamento=1", {*f}), 10000);
    }

    void retiradaAcimaDoCaixa_data() {
        QTest::addColumn<bool>("controla");
        QTest::newRow("com abertura") << true;
        QTest::newRow("sem abertura") << false;
    }
    void retiradaAcimaDoCaixa() {
        QFETCH(bool, controla);
        BancoTeste banco;
        // The day holds 80 in kind 1, through an opening when controla is set and through a plain
        // movement otherwise.
        lanca(kDia, 1, controla ? 0 : 1, {{1, 8000}});
        LancamentoCaixa l = LancamentoCaixa::novo(kDia);
        l.controla = controla;
        l.idtipo = 2;
        banco.dialogos().espera(Botao::Ok, QStringLiteral(
            "ATENÇÃO: o valor solicitado para a retirada (débito) e tipo de pagamento (Dinheiro) é superior ao montante "
            "existente no caixa!\n\nValor solicitado: 100,00\nTipo de pagamento: Dinheiro\nValor existente no caixa: 80,00"));
        QVERIFY(!l.validaValor({0, 1, Dinheiro::deCentavos(10000), {}, {}}, -1));
        // Values already in the editor count: two withdrawals of 50 do not pass where 80 is held.
        QVERIFY(l.validaValor({0, 1, Dinheiro::deCentavos(5000), {}, {}}, -1));
        l.defineValor({0, 1, Dinheiro::deCentavos(5000), {}, {}}, -1);
        // After 50 is placed in the editor, only 30 of the 80 remain, so a second 50 is refused.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Valor existente no caixa: 30,00"));
        QVERIFY(!l.validaValor({0, 1, Dinheiro::deCentavos(5000), {}, {}}, -1));
        // Changing the one value in the editor leaves its old amount out.
        QVERIFY(l.validaValor({0, 1, Dinheiro::deCentavos(8000), {}, {}}, 0));
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // Every path that changes cash: a counted kind below 0 on any day it reaches rolls all of it back.
    void negativoDesfazTudo_data() {
        QTest::addColumn<bool>("controla");
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("negativo");
        QTest::newRow("retirada gravada") << true << "retirada" << "(-30,00)";
        QTest::newRow("exclusão de crédito") << true << "exclusao" << "(-60,00)";
        QTest::newRow("estorno de crédito") << true << "estorno" << "(-60,00)";
        QTest::newRow("sem abertura: dia 1 deixa o dia 3 negativo") << false << "retirada dia 1" << "(-30,00)";
        QTest::newRow("sem abertura: exclusão no dia 1") << false << "exclusao" << "(-60,00)";
        QTest::newRow("sem abertura: estorno no dia 1") << false << "estorno" << "(-60,00)";
    }
    void negativoDesfazTudo() {
        QFETCH(bool, controla);
        QFETCH(QString, caminho);
        QFETCH(QString, negativo);
        BancoTeste banco;
        const QDate dia3 = kDia.addDays(2);
        // Without openings, cash carries across days, so a change on day 1 can push a later day
        // below zero.
        const int origemAbertura = controla ? 0 : 1;
        lanca(kDia, 1, origemAbertura, {{1, 5000}});
        const qint64 credito = lanca(kDia, 1, 1, {{1, 10000}});
        // 40 left: on the day itself with openings, on day 3 without.
        lanca(controla ? kDia : dia3, 2, 1, {{1, 11000}});
        // The row counts before the attempt are compared afterwards, so any row left behind by a
        // partial write fails the test.
        const int caixas = conta("select count(*) from caixa");
        const int valores = conta("select count(*) from valor_caixa");
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Esta movimentação não é permitida pois o caixa ficaria negativo ") +
                                               negativo + QStringLiteral(" para o tipo de pagamento \"Dinheiro\"!"));
        bool feito = true;
        if (caminho.startsWith(QLatin1String("retirada"))) {
            LancamentoCaixa l = LancamentoCaixa::novo(kDia);
            l.controla = controla;
            l.idtipo = 2;
            l.descricao = QStringLiteral("Retirada");
            l.defineValor({0, 1, Dinheiro::deCentavos(3500), {}, {}}, -1);
            l.defineValor({0, 1, Dinheiro::deCentavos(3500), {}, {}}, -1);
            feito = l.grava();
        } else if (caminho == QLatin1String("exclusao")) {
            feito = Caixa(controla).exclui(credito);
        } else {
            // The reversal runs on the main connection. Its result carries ok and a message, which
            // the test shows itself to consume the armed dialog.
            MovimentoCaixa m(Sql::banco(), controla);
            const auto r = EstornoCaixa::estorna(credito, m);
            if (!r.ok)
                sessao().dialogos->informacao(r.mensagem);
            feito = r.ok;
        }
        QVERIFY(!feito);
        QCOMPARE(conta("select count(*) from caixa"), caixas);
        QCOMPARE(conta("select count(*) from valor_caixa"), valores);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    // The same day opened on two workstations at the same moment: one opening.
    void aberturaEmDuasEstacoes() {
        BancoTeste banco;
        // The race is repeated five times, each round on its own day, so every round starts with
        // no opening.
        for (int rodada = 0; rodada < 5; ++rodada) {
            const QDate dia = kDia.addDays(rodada);
            const QStringList r = duasEstacoes(banco, [&](QSqlDatabase& db) {
                MovimentoCaixa m(db, true);
                // Each station calls tocaDia for the day and then inserts an opening inside
                // executa. The test expects one "ok" and exactly one opening row for the day.
                return m.executa([&](MovimentoCaixa& mc) {
                           mc.tocaDia(dia);
                           Sql::executa(QStringLiteral("insert into caixa (data, idtipo, idtipoorigem, descricao) "
                                                       "values (?, 1, 0, 'Abertura de caixa')"),
                                        {dia}, db);
                       }).ok
                           ? QStringLiteral("ok")
                           : QStringLiteral("recusada");
            });
            QCOMPARE(r.count(QStringLiteral("ok")), 1);
            QCOMPARE(conta("select count(*) from caixa where data=? and idtipoorigem=0", {dia}), 1);
        }
    }

    // Two withdrawals of 80 from a cash of 100 on two workstations at once: one commits.
    void retiradasEmDuasEstacoes_data() {
        QTest::addColumn<bool>("controla");
        QTest::newRow("com abertura") << true;
        QTest::newRow("sem abertura") << false;
    }
    void retiradasEmDuasEstacoes() {
        QFETCH(bool, controla);
        BancoTeste banco;
        for (int rodada = 0; rodada < 5; ++rodada) {
            // The rounds use days two apart, and each round first puts 100 into kind 1 on its day.
            const QDate dia = kDia.addDays(rodada * 2);
            lanca(dia, 1, controla ? 0 : 1, {{1, 10000}});
            const QStringList r = duasEstacoes(banco, [&](QSqlDatabase& db) {
                MovimentoCaixa m(db, controla);
                return m.executa([&](MovimentoCaixa& mc) {
                           mc.tocaDia(dia);
                           // Each station tries to take out 80 from the 100, so two commits would
                           // leave -60 and only one may succeed.
                           lanca(dia, 2, 1, {{1, 8000}}, db);
                       }).ok
                           ? QStringLiteral("ok")
                           : QStringLiteral("recusada");
            });
            QCOMPARE(r.count(QStringLiteral("ok")), 1);
            QCOMPARE(conta("select count(*) from caixa where data=? and idtipo=2", {dia}), 1);
            // Without openings the remaining 20 would carry forward. Taking it out leaves the next
            // round with only its own 100.
            if (!controla)
                lanca(dia, 2, 1, {{1, 2000}});
        }
    }
};

// As in the other file, Q_OBJECT is declared in this .cpp, so its moc output is included after the
// test entry point.
COLMEIA_TESTE(TesteCaixa)
#include "TesteCaixa.moc"
