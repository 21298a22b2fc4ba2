/*
 * Tests the readjustment of overdue fees: the reajustamensalidade procedure, which writes a fine
 * and interest on a fee's account row, and ReajusteMensalidades::ReajustaMensalidades in its
 * Login, Exibidas, Todas and Contas forms. configura sets the switch and last readjustment day on
 * the COLMEIA settings row, ultimoReajuste reads that day back, and mensalidadeAtrasada creates an
 * associate, a property and a fee due a chosen number of days ago. multaEJuros reads the fine and
 * interest, in cents, from the contas row of origin type 1 that points at the fee. Tests create
 * the band with Cenario::faixa before the fees, since the procedure refuses a fee no band covers.
 */
#include "Auditoria.h"
#include "BancoTeste.h"
#include "Cenario.h"
#include "Dinheiro.h"
#include "Erro.h"
#include "ReajusteMensalidades.h"
#include "Registro.h"
#include "RotinasLogin.h"
#include "Sql.h"
#include "TDM.h"
#include "TesteMain.h"

#include <QTest>

// Fines and interest of overdue fees: the band's fine once, its daily interest per day of delay; the login
// run at most once a day.
class TesteReajuste : public QObject {
    Q_OBJECT

    static void configura(bool aplica, const QDate& ultimo) {
        // The switch is stored as the text True or False, and an invalid date is written as a null
        // of date type, which the tests treat as never having run.
        Sql::executa("update configuracoes set aplicamultajuros=?, ultimoreajuste=? where modulo='COLMEIA'",
                     {aplica ? QStringLiteral("True") : QStringLiteral("False"),
                      ultimo.isValid() ? QVariant(ultimo) : QVariant(QMetaType(QMetaType::QDate))});
    }
    static QDate ultimoReajuste() {
        return Sql::valor("select ultimoreajuste from configuracoes where modulo='COLMEIA'").toDate();
    }
    static std::pair<qint64, qint64> multaEJuros(qint64 idMensalidade) {
        QSqlQuery q = Sql::executa("select multa, juros from contas where idtipoorigem=1 and idorigem=?", {idMensalidade});
        q.next();
        return {Dinheiro::deValor(q.value(0)).centavos(), Dinheiro::deValor(q.value(1)).centavos()};
    }
    // An associate with 10 ha and 2 workers, and a fee due `dias` days ago.
    static qint64 mensalidadeAtrasada(const QString& nome, int dias, const QString& valor, int mes = 1) {
        // The property of 10 ha and 2 workers falls inside the band of 0 to 10 ha and 0 to 2
        // workers that the tests create.
        const qint64 id = Cenario::associado(nome, valor);
        Cenario::propriedade(id, "10", 2);
        const QDate venc = Cenario::hoje().addDays(-dias);
        // The reference is month mes of the year before the due date, so these fees never share
        // the current month with fees the login generates; a negative dias gives a due date still
        // ahead.
        const QDate ref(venc.year() - 1, mes, 1);
        // The amount is bound as text and converted to numeric(15,2) by the database itself.
        return Sql::valor("insert into mensalidades (idpessoa, referencia, vencimento, valorpadrao, valor, area, colaboradores) "
                          "values (?, ?, ?, cast(cast(? as varchar(20)) as numeric(15,2)), cast(cast(? as varchar(20)) as "
                          "numeric(15,2)), 10, 2) returning id",
                          {id, ref, venc, valor, valor})
            .toLongLong();
    }

private slots:
    void calculo_data() {
        QTest::addColumn<int>("dias");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("juros");
        QTest::addColumn<qint64>("multa");
        QTest::addColumn<qint64>("centavosDeJuros");
        // Interest is taken on the fee's own 40,00, not the band's 30,00: 40,00 × 0,5% × 10 days =
        // 2,00, and the fine is the band's 2,00.
        QTest::newRow("10 dias a 0,5%") << 10 << "40" << "0.5" << qint64(200) << qint64(200);
        // 25,00 × 0,05% × 10 = 0,125, stored as 13 cents: half a cent rounds up.
        QTest::newRow("arredonda meio centavo para cima") << 10 << "25" << "0.05" << qint64(200) << qint64(13);
        // 30,00 × 0,0333% × 1 = 0,00999, which rounds to 1 cent.
        QTest::newRow("um dia") << 1 << "30" << "0.0333" << qint64(200) << qint64(1);
        // Due today or not yet due: neither fine nor interest.
        QTest::newRow("vence hoje: nada") << 0 << "40" << "0.5" << qint64(0) << qint64(0);
        QTest::newRow("ainda não venceu: nada") << -5 << "40" << "0.5" << qint64(0) << qint64(0);
    }
    void calculo() {
        QFETCH(int, dias);
        QFETCH(QString, valor);
        QFETCH(QString, juros);
        QFETCH(qint64, multa);
        QFETCH(qint64, centavosDeJuros);
        BancoTeste banco;
        // The band covers 0 to 10 ha and 0 to 2 workers, with amount 30, fine 2 and each row's
        // daily interest rate.
        Cenario::faixa("Faixa", "0", "10", 0, 2, "30", "2", juros);
        const qint64 id = mensalidadeAtrasada("Ana", dias, valor);
        // A stale fine of a due date that moved later is cleared too.
        Sql::executa("update contas set multa=9, juros=9 where idorigem=?", {id});
        // The procedure recomputes from the fee's state, so the stale 9 and 9 are replaced, or
        // cleared to 0 when the fee is not overdue.
        Sql::executa("execute procedure reajustamensalidade(?)", {id});
        QCOMPARE(multaEJuros(id), std::pair(multa, centavosDeJuros));
        const qint64 total = Dinheiro::deValor(Sql::valor("select total from contas where idorigem=?", {id})).centavos();
        // For the first row: 4000 + 200 + 200 = 4400 cents.
        QCOMPARE(total, Dinheiro::deTexto(valor)->centavos() + multa + centavosDeJuros);
        // A paid fee keeps what it was paid with.
        Cenario::paga(id);
        // Raising every band's fine would change a recomputed fine, so the unchanged pair shows a
        // paid fee is not recomputed.
        Sql::executa("update valor_mensalidade set multa=50");
        Sql::executa("execute procedure reajustamensalidade(?)", {id});
        QCOMPARE(multaEJuros(id), std::pair(multa, centavosDeJuros));
    }

    void semFaixa() {
        BancoTeste banco;
        // No band is created, so the procedure must raise.
        const qint64 id = mensalidadeAtrasada("Ana", 3, "40");
        try {
            Sql::executa("execute procedure reajustamensalidade(?)", {id});
            QFAIL("sem faixa, o reajuste devia ser recusado");
        } catch (const ErroBanco& e) {
            // The year is derived the way the helper derives the reference, so the expected text
            // still holds when three days ago falls in another year; the area is shown with four
            // decimals.
            QCOMPARE(ExtraiMensagem(e.texto()),
                     QStringLiteral("Nenhum tipo de valor de mensalidade abrange a mensalidade de 01/%1 (área: 10,0000 ha, "
                                    "colaboradores: 2)!")
                         .arg(Cenario::hoje().addDays(-3).year() - 1));
        }
    }

    // At login: only when the settings ask for it, and at most once a day.
    void umaVezPorDia_data() {
        QTest::addColumn<bool>("aplica");
        QTest::addColumn<int>("diasDesdeOUltimo");   // -1: never ran
        QTest::addColumn<bool>("executa");
        QTest::newRow("nunca rodou") << true << -1 << true;
        QTest::newRow("rodou ontem") << true << 1 << true;
        QTest::newRow("já rodou hoje") << true << 0 << false;
        QTest::newRow("desligado") << false << 1 << false;
    }
    void umaVezPorDia() {
        QFETCH(bool, aplica);
        QFETCH(int, diasDesdeOUltimo);
        QFETCH(bool, executa);
        BancoTeste banco;
        Cenario::faixa("Faixa", "0", "10", 0, 2, "30", "2", "0.5");
        const qint64 id = mensalidadeAtrasada("Ana", 10, "40");
        const QDate hoje = Cenario::hoje();
        // -1 leaves ultimo null.
        const QDate ultimo = diasDesdeOUltimo < 0 ? QDate() : hoje.addDays(-diasDesdeOUltimo);
        configura(aplica, ultimo);
        const auto r = ReajusteMensalidades::ReajustaMensalidades(ReajusteMensalidades::Forma::Login);
        QCOMPARE(r.executou, executa);
        // The fine is 200 only when the run happened.
        QCOMPARE(multaEJuros(id).first, executa ? 200 : 0);
        // Only a run writes the day; otherwise the configured value stays, null included.
        QCOMPARE(ultimoReajuste(), executa ? hoje : ultimo);
        // The settings row the program holds shows the day too.
        if (executa)
            QCOMPARE(dm().configuracao().valor("ULTIMOREAJUSTE").toDate(), hoje);
        // In each row a second login call the same day does not run: either the first just
        // recorded today, or what stopped the first still holds.
        QVERIFY(!ReajusteMensalidades::ReajustaMensalidades(ReajusteMensalidades::Forma::Login).executou);
    }

    // A fee no band covers is counted and reported once; the others are readjusted and the day recorded.
    void loginContaErros() {
        BancoTeste banco;
        Cenario::faixa("Faixa", "0", "10", 0, 2, "30", "2", "0.5");
        const qint64 coberta = mensalidadeAtrasada("Ana", 10, "40");
        const qint64 descoberta = mensalidadeAtrasada("Bia", 10, "40");
        // 500 ha lies outside the band's 0 to 10, so no band covers this fee.
        Sql::executa("update mensalidades set area=500 where id=?", {descoberta});
        const qint64 outra = mensalidadeAtrasada("Caio", 4, "40");
        configura(true, QDate());
        // In the login form the failure is counted and reported in one message instead of being
        // thrown.
        banco.dialogos().espera(Botao::Ok, "Houveram 1 erros ao tentar calcular os reajustes de mensalidades em atraso");
        const auto r = ReajusteMensalidades::ReajustaMensalidades(ReajusteMensalidades::Forma::Login);
        QCOMPARE(r.erros, 1);
        QCOMPARE(r.reajustadas, 2);
        QCOMPARE(multaEJuros(coberta), std::pair(qint64(200), qint64(200)));
        // Four days late: 40,00 × 0,5% × 4 = 0,80.
        QCOMPARE(multaEJuros(outra), std::pair(qint64(200), qint64(80)));
        // The day is recorded even though one fee failed.
        QCOMPARE(ultimoReajuste(), Cenario::hoje());
    }

    // The fee screen's forms stop at the first failure and leave the day alone.
    void telaDeMensalidades() {
        BancoTeste banco;
        Cenario::faixa("Faixa", "0", "10", 0, 2, "30", "2", "0.5");
        const qint64 atrasada = mensalidadeAtrasada("Ana", 10, "40");
        const qint64 ana = Sql::valor("select idpessoa from mensalidades where id=?", {atrasada}).toLongLong();
        // A fee for next month, due two months ahead, then given a stale fine of 3.
        const qint64 futura = Cenario::mensalidade(ana, Cenario::mesAtual().addMonths(1), Cenario::hoje().addMonths(2));
        Sql::executa("update contas set multa=3 where idorigem=?", {futura});
        // The switch is off, yet the Exibidas form still runs below.
        configura(false, QDate());
        auto& d = banco.dialogos();
        d.espera(Botao::Ok, "Selecione um associado e exiba suas mensalidades para fazer o ajuste!");
        // An associate id of 0 means none is shown, so it asks for one and does nothing.
        QVERIFY(!ReajusteMensalidades::ReajustaMensalidades(ReajusteMensalidades::Forma::Exibidas, 0).executou);
        d.espera(Botao::Ok, "Processo concluído");
        const auto r = ReajusteMensalidades::ReajustaMensalidades(ReajusteMensalidades::Forma::Exibidas, ana);
        // Both of ana's fees count, the future one included, and its stale fine is cleared to 0.
        QCOMPARE(r.reajustadas, 2);
        QCOMPARE(multaEJuros(futura).first, 0);
        QCOMPARE(Sql::valor("select descricao from acessos order by id desc").toString(),
                 QStringLiteral("Reajustou valores de mensalidades em atraso"));
        // This form records the day as well.
        QCOMPARE(ultimoReajuste(), Cenario::hoje());

        // Clears the day so the failed run below can be seen leaving it null.
        configura(false, QDate());
        const qint64 bia = mensalidadeAtrasada("Bia", 10, "40");
        // 30 workers lies outside the band's 0 to 2, so this fee has no band.
        Sql::executa("update mensalidades set colaboradores=30 where id=?", {bia});
        // Unlike the login form, Todas lets the database error escape.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, ReajusteMensalidades::ReajustaMensalidades(ReajusteMensalidades::Forma::Todas));
        QVERIFY(!ultimoReajuste().isValid());
        QCOMPARE(d.pendentes(), 0);
    }

    void telaDeContas() {
        BancoTeste banco;
        Cenario::faixa("Faixa", "0", "10", 0, 2, "30", "2", "0.5");
        const qint64 id = mensalidadeAtrasada("Ana", 10, "40");
        auto& d = banco.dialogos();
        configura(false, QDate());
        // With the switch off, the Contas form refuses with a message.
        d.espera(Botao::Ok, "O reajuste de valores de mensalidades foi desabilitado nas configurações do sistema!");
        QVERIFY(!ReajusteMensalidades::ReajustaMensalidades(ReajusteMensalidades::Forma::Contas).executou);
        configura(true, Cenario::hoje());
        // With a run already recorded today it asks before redoing; Nao stops it and the fine
        // stays 0.
        d.espera(Botao::Nao, "ATENÇÃO: já foi feito um ajuste de valores de mensalidades em atraso hoje! Refazer os cálculos?");
        QVERIFY(!ReajusteMensalidades::ReajustaMensalidades(ReajusteMensalidades::Forma::Contas).executou);
        QCOMPARE(multaEJuros(id).first, 0);
        d.espera(Botao::Sim, "Refazer os cálculos?");
        // Sim redoes the calculation, putting the 2,00 fine in place.
        QVERIFY(ReajusteMensalidades::ReajustaMensalidades(ReajusteMensalidades::Forma::Contas).executou);
        QCOMPARE(multaEJuros(id).first, 200);
        QCOMPARE(d.pendentes(), 0);
    }

    // What the login calls: this month's fees, then the readjustment.
    void rotinasDoLogin() {
        BancoTeste banco;
        Cenario::faixa("Faixa", "0", "10", 0, 2, "30", "2", "0.5");
        const qint64 atrasada = mensalidadeAtrasada("Ana", 10, "40");
        configura(true, QDate());
        ExecutaRotinasLogin();
        // The overdue fee's reference is in the year before, so the one fee of the current month
        // is the one the login generated.
        QCOMPARE(Cenario::conta("select count(*) from mensalidades where referencia=?", {Cenario::mesAtual()}), 1);
        QCOMPARE(multaEJuros(atrasada).first, 200);
        QCOMPARE(ultimoReajuste(), Cenario::hoje());
    }
};

COLMEIA_TESTE(TesteReajuste)
#include "TesteReajuste.moc"
