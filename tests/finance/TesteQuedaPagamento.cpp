/*
 * Kills a second run of this same test program at chosen points of a payment, a fee reversal or a
 * run of credit saves, then checks on a fresh connection that only whole operations are left.
 * mortoNoMeio builds the scenario, books some payments, drops its connection and calls mataFilho.
 * mataFilho restarts the executable with COLMEIA_QUEDA naming the point, and the child's
 * initTestCase passes that point to filho, which never returns. The child prints the marker and
 * waits. The parent kills it, reconnects, and runs verificaInteiro and the payment and credit
 * counts.
 */
#include "BancoTeste.h"
#include "CenarioPagamento.h"
#include "Creditos.h"
#include "DialogosColeta.h"
#include "Erro.h"
#include "EstornoCaixa.h"
#include "EstornoMensalidade.h"
#include "Fixtura.h"
#include "Pagamento.h"
#include "Sessao.h"
#include "Sql.h"
#include "TDM.h"
#include "TesteMain.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

using namespace CenarioPagamento;

// A workstation killed (kill -9) in the middle of a payment, of a fee reversal or of a credit save leaves
// all of it or nothing: on reopening every entry has its lines, its accounts and what they total, every
// credit's saldo and every bank line's movement agree, and the cash check finds nothing. The killed
// workstation is this program run again as a child on the test's database; at the known points it says
// "pronto" and waits there to be killed.
class TesteQuedaPagamento : public QObject {
    Q_OBJECT

    inline static const QDate kDia{2030, 3, 15};
    // Marker the child prints on its own line; mataFilho looks for it framed by newlines, so
    // earlier output with no line end cannot join onto it.
    static constexpr auto kPronto = "pronto";
    // Number of monthly fees mortoNoMeio creates; the 'pagamentos' child pays until none is open,
    // so this is the most payments it can book.
    static constexpr int kMensalidades = 24;

    // Flushes at once because stdout going to a pipe is buffered, and the parent would otherwise
    // not see the marker until the buffer fills.
    static void avisa() {
        std::printf("\n%s\n", kPronto);
        std::fflush(stdout);
    }
    // Announces, then sleeps 60 s inside whichever step called it, so the kill lands while that
    // step is still running.
    static void avisaEEspera() {
        avisa();
        std::this_thread::sleep_for(std::chrono::seconds(60));
    }

    // Lookups over the scenario's data: the person named Queda, and the first credit and the first
    // bank account by id.
    static qint64 pessoa() { return Sql::valor("select id from pessoas where nome='Queda'").toLongLong(); }
    static qint64 credito() { return Sql::valor("select min(id) from creditos").toLongLong(); }
    static qint64 banco() { return Sql::valor("select min(id) from contas_banco").toLongLong(); }

    // Pays the oldest open fee of the person with a credit line, a bank line and cash with change.
    static bool pagaUma(const std::function<void(int)>& aposPasso = {}) {
        Pagamento::Entrada e;
        e.idPessoa = pessoa();
        e.data = kDia;
        Pagamento p(e, Sql::banco(), false);
        // Only the fifth service hook is set: aposPasso receives each step number, which is how a
        // 'pagamento-N' child stops at step N.
        p.defineServicos({{}, {}, {}, {}, aposPasso});
        p.Carregar();
        // No open fee left: returns false, which ends the 'pagamentos' loop.
        if (p.contas().isEmpty())
            return false;
        p.marca(0, true);
        p.defineLinha(linha(6, 100, 0, credito()), -1);
        p.defineLinha(linha(5, 1000, banco()), -1);
        // Cash is what remains after the 100-cent credit line and the 1000-cent bank line, plus
        // 500. With aPagar at 5000 cents it is 4400, so the three lines total 5500 and 500 is
        // over. verificaInteiro then expects four value lines per payment.
        p.defineLinha(linha(1, p.totais().aPagar.centavos() - 1100 + 500), -1);
        return p.confirma();
    }

    static qint64 primeiraPaga() {
        // Fee of the earliest-due account with idtipoorigem 1 that has a cash entry; with none,
        // the null reads as 0, which ends the 'estornos' loop.
        return Sql::valor("select first 1 idorigem from contas where idtipoorigem=1 and idcaixa>0 order by vencimento").toLongLong();
    }

    // Runs only in the child and always ends it with std::_Exit, so no test slot runs there. Codes
    // 3, 4 and 5 are normal exits, which mataFilho reports as the child ending before the kill.
    [[noreturn]] static void filho(const QString& ponto) {
        TDM::reinicia();
        Sessao::reinicia();
        // Static so it outlives this frame; every dialog is answered Sim so no prompt holds up the
        // child.
        static DialogosColeta dialogos(Botao::Sim);
        Sessao& s = sessao();
        s.dialogos = &dialogos;
        s.encerra = [](int) {};
        s.relogio.solta();
        Sessao::fixaLocale();
        // Configuration is read from the parent's test database folder, handed over in
        // COLMEIA_QUEDA_PASTA.
        s.PastaSistema = qEnvironmentVariable("COLMEIA_QUEDA_PASTA");
        s.leConfiguracao();
        s.config.Servidor.clear();
        try {
            dm().conecta();
            dm().abreConfiguracao();
            if (ponto.startsWith(QLatin1String("pagamento-"))) {
                // The text after 'pagamento-' (10 characters) is the step to stop at, e.g.
                // 'pagamento-9' gives 9.
                const int alvo = ponto.mid(10).toInt();
                pagaUma([alvo](int n) {
                    if (n == alvo)
                        avisaEEspera();
                });
            } else if (ponto == QLatin1String("pagamentos")) {
                // Marker first, then payments one after another, so the random delay decides how
                // many finish.
                avisa();
                while (pagaUma())
                    ;
            } else if (ponto == QLatin1String("estorno")) {
                Creditos::registraEstorno();
                // Every step EstornoCaixa reports now announces and waits, so the reversal of the
                // oldest paid fee is killed from inside.
                EstornoCaixa::adicionaPasso([](MovimentoCaixa&, qint64) { avisaEEspera(); });
                EstornoMensalidade::estorna(primeiraPaga(), "Queda", [] { return true; }, Sql::banco(), false);
            } else if (ponto == QLatin1String("estornos")) {
                avisa();
                // Reverses the oldest paid fee until none is left; a refused reversal exits
                // normally with code 4, which the parent then reports.
                while (const qint64 fee = primeiraPaga())
                    if (!EstornoMensalidade::estorna(fee, "Queda", [] { return true; }, Sql::banco(), false))
                        std::_Exit(4);
            } else if (ponto == QLatin1String("creditos")) {
                avisa();
                Creditos cr(Sql::banco(), false);
                for (int i = 0; i < 100000; ++i) {
                    Creditos::Credito c = Creditos::novo(pessoa());
                    c.data = kDia;
                    c.descricao = QStringLiteral("queda");
                    // Each credit gets its own value, 1000 + i cents, so verificaInteiro's value
                    // match is checked per credit.
                    c.valor = Dinheiro::deCentavos(1000 + i);
                    if (!cr.grava(c))
                        std::_Exit(4);
                }
            }
            // Reaching here means the work finished before the kill: it sleeps, and if still alive
            // exits with 5 so the parent sees a normal exit.
            std::this_thread::sleep_for(std::chrono::seconds(60));
        } catch (const Erro& e) {
            // The error text goes to stderr, which mataFilho adds to its message.
            std::fprintf(stderr, "%s\n", qPrintable(e.texto()));
            std::_Exit(3);
        }
        std::_Exit(5);
    }

    // Returns true only when the child reached the marker and died by the kill; otherwise erro
    // holds the reason.
    static bool mataFilho(const BancoTeste& b, const QString& ponto, int atraso, QString& erro) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("COLMEIA_QUEDA"), ponto);
        env.insert(QStringLiteral("COLMEIA_QUEDA_PASTA"), b.pasta());
        p.setProcessEnvironment(env);
        // Same executable, restricted to this class; the environment above is what turns it into
        // the child.
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--classe"), QStringLiteral("TesteQuedaPagamento")});
        if (!p.waitForStarted()) {
            erro = p.errorString();
            return false;
        }
        QByteArray saida;
        while (!saida.contains(QByteArray("\n") + kPronto + "\n")) {
            // Gives up if the child stopped or sent nothing for 60 s, killing it first so it does
            // not outlive the test.
            if (p.state() != QProcess::Running || !p.waitForReadyRead(60000)) {
                erro = QStringLiteral("o filho não chegou ao ponto: ") + QString::fromUtf8(saida + p.readAllStandardError());
                p.kill();
                p.waitForFinished();
                return false;
            }
            saida += p.readAllStandardOutput();
        }
        if (atraso > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(atraso));
        p.kill();
        p.waitForFinished();
        // A process ended by kill finishes with CrashExit; NormalExit means the child ended on its
        // own first.
        if (p.exitStatus() != QProcess::CrashExit) {
            erro = QStringLiteral("o filho terminou antes de ser morto: ") + QString::fromUtf8(p.readAllStandardError());
            return false;
        }
        return true;
    }

    static int conta(const QString& sql) { return Sql::valor(sql).toInt(); }

    // What must hold whatever was killed, read on a new connection.
    static void verificaInteiro() {
        // No value line may be left without its entry.
        QCOMPARE(conta("select count(*) from valor_caixa v where not exists (select 1 from caixa c where c.id=v.idcaixa)"), 0);
        // Each payment whole: its three lines and change, its one account, and what it holds is what it paid.
        QCOMPARE(conta("select count(*) from caixa c where c.idtipoorigem=2 and ((select count(*) from valor_caixa v where "
                       "v.idcaixa=c.id) <> 4 or (select count(*) from contas t where t.idcaixa=c.id) <> 1 or c.valor <> (select "
                       "sum(t.total) from contas t where t.idcaixa=c.id))"),
                 0);
        // An account with no entry must be fully open: saldo equal to total and no payment date.
        QCOMPARE(conta("select count(*) from contas where idcaixa=0 and (saldo <> total or datapagamento is not null)"), 0);
        // Each credit whole: its entry with one line of its value.
        QCOMPARE(conta("select count(*) from creditos cr where not exists (select 1 from caixa c where c.idtipoorigem=3 and "
                       "c.idorigem=cr.id and c.valor=cr.valor and (select count(*) from valor_caixa v where v.idcaixa=c.id)=1)"),
                 0);
        // The reverse of the previous check: no credit entry may be left without its credit.
        QCOMPARE(conta("select count(*) from caixa c where c.idtipoorigem=3 and not exists (select 1 from creditos cr where "
                       "cr.id=c.idorigem)"),
                 0);
        // ALTINTERNO must be unset in this fresh connection's session context.
        QVERIFY(Sql::valor("select rdb$get_context('USER_SESSION', 'ALTINTERNO') from rdb$database").isNull());
        QCOMPARE(achadosCaixa(), QStringList());
    }

private slots:
    void initTestCase() {
        // Set only in the child by mataFilho; in the parent this slot does nothing.
        const QString ponto = qEnvironmentVariable("COLMEIA_QUEDA");
        if (!ponto.isEmpty())
            filho(ponto);
    }

    void mortoNoMeio_data() {
        QTest::addColumn<QString>("ponto");
        QTest::addColumn<int>("pagas");   // payments booked before the child starts
        QTest::addColumn<int>("atraso");  // most ms between "pronto" and the kill, drawn at random; 0: at once
        QTest::addColumn<int>("ficam");   // payments left, -1: any whole outcome
        // Each row kills at one payment step the hook reports; killed there, no payment may
        // survive, so ficam is 0.
        for (int passo : {6, 8, 9, 10, 11, 12})
            QTest::newRow(qPrintable(QString("pagamento, passo %1").arg(passo)))
                << QString("pagamento-%1").arg(passo) << 0 << 0 << 0;
        QTest::newRow("pagamentos, atraso aleatório") << "pagamentos" << 0 << 1500 << -1;
        // Two payments are booked first and the reversal is killed inside, so both must still be
        // there.
        QTest::newRow("estorno, dentro") << "estorno" << 2 << 0 << 2;
        QTest::newRow("estornos, atraso aleatório") << "estornos" << 20 << 1000 << -1;
        QTest::newRow("créditos, atraso aleatório") << "creditos" << 0 << 1500 << -1;
    }
    void mortoNoMeio() {
        QFETCH(QString, ponto);
        QFETCH(int, pagas);
        QFETCH(int, atraso);
        QFETCH(int, ficam);
        // Scenario: 24 fees of 5000 cents monthly from January 2028, a credit of 100000 cents and
        // a bank account.
        BancoTeste b;
        const qint64 p = Fixtura::pessoa("Queda");
        for (int i = 0; i < kMensalidades; ++i)
            mensalidade(p, QDate(2028, 1, 1).addMonths(i), 5000);
        Creditos::Credito c = Creditos::novo(p);
        c.data = QDate(2030, 3, 1);
        c.valor = Dinheiro::deCentavos(100000);
        QVERIFY(Creditos(Sql::banco(), false).grava(c));
        contaBanco();
        b.dialogos().limpa();
        // A collecting dialog answers the setup payments' prompts, then the fixture's dialogs are
        // put back.
        DialogosColeta coleta;
        sessao().dialogos = &coleta;
        for (int i = 0; i < pagas; ++i)
            QVERIFY(pagaUma());
        sessao().dialogos = &b.dialogos();
        // The parent holds no connection while the child works; verificaInteiro reads on the one
        // opened after the kill.
        dm().desconecta();
        // bounded(atraso + 1) draws from 0 to atraso inclusive, e.g. 0 to 1500 ms for the
        // 'pagamentos' row.
        const int espera = atraso > 0 ? int(QRandomGenerator::global()->bounded(atraso + 1)) : 0;
        QString erro;
        QVERIFY2(mataFilho(b, ponto, espera, erro), qPrintable(erro));
        dm().conecta();
        verificaInteiro();
        // On failure, logs the drawn delay and skips the count checks.
        if (QTest::currentTestFailed()) {
            qWarning("morto %d ms depois do aviso", espera);
            return;
        }
        // Payment entries left after the kill. Each one drew 100 cents from the credit, so with 3
        // left the saldo must be 99700 cents.
        const int restam = conta("select count(*) from caixa where idtipoorigem=2");
        if (ficam >= 0)
            QCOMPARE(restam, ficam);
        // The credit gave back what the reversed payments took.
        QCOMPARE(centavos("select saldo from creditos where id=?", {credito()}),
                 Dinheiro::deCentavos(100000 - 100 * restam).sql());
    }
};

COLMEIA_TESTE(TesteQuedaPagamento)
#include "TesteQuedaPagamento.moc"
