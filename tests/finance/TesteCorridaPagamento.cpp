/*
 * Races two Pagamento instances against each other over 50 rounds. In each round both threads load
 * and fill their payment, then meet at a barrier so the two confirmations start together. Dialogs
 * from both threads go into one DialogosColeta. At the end, the caixa, contas and valor_caixa
 * counts and the bank balance must match exactly one payment per account per round.
 */
#include "BancoTeste.h"
#include "CenarioPagamento.h"
#include "ConexaoExtra.h"
#include "DialogosColeta.h"
#include "Fixtura.h"
#include "Pagamento.h"
#include "Sessao.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

#include <barrier>
#include <thread>

using namespace CenarioPagamento;

// Two workstations booking at the same moment, each on its own connection in its own thread, released
// together by a barrier, many rounds: one account is paid once and the loser is told with nothing kept;
// payments of different accounts into one bank account both pass.
class TesteCorridaPagamento : public QObject {
    Q_OBJECT

    static constexpr int kRodadas = 50;

    // Per-round data, one slot per station: who pays, whether confirma succeeded and the cash
    // entry id it reported.
    struct Rodada {
        qint64 pessoa[2] = {0, 0};
        bool ok[2] = {false, false};
        qint64 gravado[2] = {0, 0};
    };

private slots:
    void corrida_data() {
        QTest::addColumn<bool>("mesmaConta");
        QTest::newRow("uma conta: um lançamento, o perdedor avisado") << true;
        QTest::newRow("contas diferentes, mesma conta bancária: ambos gravam") << false;
    }
    void corrida() {
        QFETCH(bool, mesmaConta);
        BancoTeste b;
        const qint64 banco = contaBanco();
        QList<Rodada> rodadas(kRodadas);
        for (Rodada& r : rodadas) {
            r.pessoa[0] = Fixtura::pessoa("Ana");
            // In the shared case both stations pay the same person's single account; otherwise
            // each has its own.
            r.pessoa[1] = mesmaConta ? r.pessoa[0] : Fixtura::pessoa("Beto");
            for (int n = 0; n < (mesmaConta ? 1 : 2); ++n) {
                Fixtura::Conta k;
                k.idPessoa = r.pessoa[n];
                Fixtura::conta(k);
            }
        }
        DialogosColeta coleta;
        // Both threads report into the collector; the session's own dialogs are put back after the
        // join.
        sessao().dialogos = &coleta;
        std::barrier<> barreira(2);
        QString erros[2];
        auto estacao = [&](int n) {
            ConexaoExtra c(b.arquivoBanco());
            if (!c.aberta()) {
                erros[n] = c.erro();
                // Dropping out lowers the barrier's count to one, so the other station still
                // completes its rounds instead of waiting forever.
                barreira.arrive_and_drop();
                return;
            }
            const QSqlDatabase db = c.banco();
            for (Rodada& r : rodadas) {
                Pagamento::Entrada e;
                e.idPessoa = r.pessoa[n];
                e.data = QDate(2030, 3, 15);
                Pagamento p(e, db, false);
                try {
                    p.Carregar();
                    p.marcaTodas(true);
                    p.defineLinha(linha(5, 10000, banco), -1);
                } catch (const Erro& x) {
                    erros[n] = x.texto();
                }
                barreira.arrive_and_wait();
                r.ok[n] = p.confirma();
                // The loser reports 0, which the checks below expect.
                r.gravado[n] = p.idCaixaGravado();
            }
        };
        std::thread x(estacao, 0), y(estacao, 1);
        x.join();
        y.join();
        sessao().dialogos = &b.dialogos();
        QVERIFY2(erros[0].isEmpty() && erros[1].isEmpty(), qPrintable(erros[0] + erros[1]));

        int perdedores = 0;
        for (const Rodada& r : rodadas) {
            if (mesmaConta) {
                QCOMPARE(int(r.ok[0]) + int(r.ok[1]), 1);
                const int vencedor = r.ok[0] ? 0 : 1;
                QCOMPARE(r.gravado[1 - vencedor], qint64(0));
                QCOMPARE(Sql::valor("select idcaixa from contas where idpessoa=?", {r.pessoa[0]}).toLongLong(), r.gravado[vencedor]);
                // Every round has exactly one loser, so perdedores ends at kRodadas.
                ++perdedores;
            } else {
                QVERIFY(r.ok[0] && r.ok[1]);
            }
        }
        QCOMPARE(Sql::valor("select count(*) from caixa where idtipoorigem=2").toInt(), kRodadas * (mesmaConta ? 1 : 2));
        QCOMPARE(Sql::valor("select count(*) from contas where idcaixa>0").toInt(), kRodadas * (mesmaConta ? 1 : 2));
        QCOMPARE(Sql::valor("select count(*) from valor_caixa").toInt(), kRodadas * (mesmaConta ? 1 : 2));
        // Each payment adds 10000 centavos: 50 rounds give 500000, or 1000000 with two accounts
        // per round.
        QCOMPARE(centavos("select saldo from contas_banco where id=?", {banco}),
                 Dinheiro::deCentavos(10000LL * kRodadas * (mesmaConta ? 1 : 2)).sql());
        const QStringList textos = coleta.textos();
        QCOMPARE(textos.filter("já foi quitada por outro lançamento de caixa!").size(), perdedores);
        QCOMPARE(textos.filter("Emitir recibo?").size(), kRodadas * (mesmaConta ? 1 : 2));
        // Only the loss and receipt messages may appear; any other dialog changes the total.
        QCOMPARE(textos.size(), perdedores + kRodadas * (mesmaConta ? 1 : 2));
        QCOMPARE(achadosCaixa(), QStringList());
    }
};

COLMEIA_TESTE(TesteCorridaPagamento)
#include "TesteCorridaPagamento.moc"
