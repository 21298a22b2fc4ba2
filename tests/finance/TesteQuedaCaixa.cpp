#include "BancoTeste.h"
#include "CenarioCaixa.h"
#include "Dinheiro.h"
#include "Erro.h"
#include "EstornoCaixa.h"
#include "LancamentoCaixa.h"
#include "MovimentoCaixa.h"
#include "Sessao.h"
#include "Sql.h"
#include "TDM.h"
#include "TesteMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

using namespace CenarioCaixa;

// A workstation killed (kill -9) while it changes cash leaves the cash book whole: on reopening, a
// movement is there with all its values and accounts or not at all, and a reversal either did not
// happen or happened whole. The killed workstation is this test program run again as a child, on the
// test's database; at the known points it says "pronto" on its output and waits there to be killed.
class TesteQuedaCaixa : public QObject {
    Q_OBJECT

    inline static const QDate kDia{2030, 3, 15};
    static constexpr auto kPronto = "pronto";

    // A payment entry settling two new accounts (100 and 50) with two values of the same total.
    // `meio` runs after half of it is written.
    static void escreveMovimento(MovimentoCaixa& m, const std::function<void()>& meio = {}) {
        const QSqlDatabase& db = m.banco();
        m.tocaDia(kDia);
        const qint64 id =
            Sql::valor(QStringLiteral("insert into caixa (data, idtipo, idtipoorigem, descricao, idusuario) "
                                      "values (?, 1, 2, 'queda', 0) returning id"),
                       {kDia}, db)
                .toLongLong();
        m.defineId(id);
        m.permiteVinculoContas();
        const auto parte = [&](int tipo, qint64 centavos) {
            const QString valor = Dinheiro::deCentavos(centavos).sql();
            Sql::executa(
                QStringLiteral("insert into valor_caixa (idcaixa, idtipopagamento, valor) values (?, ?, ?)"),
                {id, tipo, valor}, db);
            Sql::executa(
                QStringLiteral(
                    "insert into contas (data, vencimento, valor, idtipo, idtipoorigem, descricao, idcaixa) "
                    "values (?, ?, ?, 1, 0, 'queda', ?)"),
                {kDia, kDia, valor, id}, db);
        };
        parte(1, 10000);
        if (meio)
            meio();
        parte(2, 5000);
    }

    // Says "pronto": the parent kills at a random moment of what follows.
    static void avisa() {
        std::printf("\n%s\n", kPronto);
        std::fflush(stdout);
    }
    // Says "pronto" and waits there to be killed.
    static void avisaEEspera() {
        avisa();
        std::this_thread::sleep_for(std::chrono::seconds(60));
    }

    // The child's work, chosen by COLMEIA_QUEDA; never returns.
    [[noreturn]] static void filho(const QString& ponto) {
        TDM::reinicia();
        Sessao::reinicia();
        static DialogosRoteiro dialogos;
        Sessao& s = sessao();
        s.dialogos = &dialogos;
        s.encerra = [](int) {};
        s.relogio.solta();
        Sessao::fixaLocale();
        s.PastaSistema = qEnvironmentVariable("COLMEIA_QUEDA_PASTA");
        s.leConfiguracao();
        s.config.Servidor.clear();
        try {
            dm().conecta();
            dm().abreConfiguracao();
            MovimentoCaixa m;
            if (ponto == QLatin1String("escrita")) {
                m.executa([](MovimentoCaixa& mm) { escreveMovimento(mm, avisaEEspera); });
            } else if (ponto == QLatin1String("saldo")) {
                m.executa([](MovimentoCaixa& mm) {
                    escreveMovimento(mm);
                    avisaEEspera();
                });
            } else if (ponto == QLatin1String("gravacoes")) {
                avisa();
                for (int i = 0; i < 100000; ++i)
                    if (!m.executa([](MovimentoCaixa& mm) { escreveMovimento(mm); }).ok)
                        std::_Exit(4);
            } else if (ponto == QLatin1String("tela")) {
                avisa();
                for (int i = 0; i < 100000; ++i) {
                    LancamentoCaixa l = LancamentoCaixa::novo(kDia);
                    l.controla = false;
                    l.idtipo = 1;
                    l.descricao = QStringLiteral("queda tela");
                    l.defineValor({0, 1, Dinheiro::deCentavos(10000), {}, {}}, -1);
                    l.defineValor({0, 2, Dinheiro::deCentavos(5000), {}, {}}, -1);
                    if (!l.grava())
                        std::_Exit(4);
                }
            } else if (ponto == QLatin1String("estorno")) {
                EstornoCaixa::adicionaPasso([](MovimentoCaixa& mm, qint64 idcaixa) {
                    // Half of the reversal's writes done before the wait.
                    Sql::executa(QStringLiteral("update contas set idcaixa=0 where idcaixa=?"), {idcaixa},
                                 mm.banco());
                    Sql::executa(QStringLiteral("delete from valor_caixa where idcaixa=?"), {idcaixa},
                                 mm.banco());
                    avisaEEspera();
                });
                EstornoCaixa::estorna(
                    Sql::valor(QStringLiteral("select min(id) from caixa where descricao='queda'"))
                        .toLongLong(),
                    m);
            } else if (ponto == QLatin1String("estornos")) {
                avisa();
                QSqlQuery q =
                    Sql::executa(QStringLiteral("select id from caixa where descricao='queda' order by id"));
                QList<qint64> ids;
                while (q.next())
                    ids << q.value(0).toLongLong();
                for (qint64 id : ids)
                    if (!EstornoCaixa::estorna(id, m).ok)
                        std::_Exit(4);
            }
            // Done before the kill: it still lands on a live process, so an early end is never mistaken
            // for one.
            std::this_thread::sleep_for(std::chrono::seconds(60));
        } catch (const Erro& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.texto()));
            std::_Exit(3);
        }
        std::_Exit(5);
    }

    // Runs the child at `ponto` on the test's database; waits for its "pronto", then `atraso` ms, and
    // kills it. False (with why in `erro`) when it never got there or ended by itself.
    static bool mataFilho(const BancoTeste& banco, const QString& ponto, int atraso, QString& erro) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("COLMEIA_QUEDA"), ponto);
        env.insert(QStringLiteral("COLMEIA_QUEDA_PASTA"), banco.pasta());
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--classe"), QStringLiteral("TesteQuedaCaixa")});
        if (!p.waitForStarted()) {
            erro = p.errorString();
            return false;
        }
        QByteArray saida;
        while (!saida.contains(QByteArray("\n") + kPronto + "\n")) {
            if (p.state() != QProcess::Running || !p.waitForReadyRead(60000)) {
                erro = QStringLiteral("o filho não chegou ao ponto: ") +
                       QString::fromUtf8(saida + p.readAllStandardError());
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
        if (p.exitStatus() != QProcess::CrashExit) {
            erro = QStringLiteral("o filho terminou antes de ser morto: ") +
                   QString::fromUtf8(p.readAllStandardError());
            return false;
        }
        return true;
    }

    // What must hold in any cash book, whatever was killed: read on a new connection.
    static void verificaInteiro(const BancoTeste& banco) {
        QCOMPARE(conta("select count(*) from valor_caixa v where not exists (select 1 from caixa c where "
                       "c.id=v.idcaixa)"),
                 0);
        QCOMPARE(
            conta(
                "select count(*) from caixa c where c.valor <> coalesce((select sum(iif(v.idtipopagamento=0, "
                "-v.valor, v.valor)) from valor_caixa v where v.idcaixa=c.id), 0)"),
            0);
        QCOMPARE(conta("select count(*) from contas t where t.idcaixa > 0 and not exists (select 1 from "
                       "caixa c where "
                       "c.id=t.idcaixa)"),
                 0);
        // Each entry whole: both values, both accounts, and what they settle is what it holds.
        QCOMPARE(
            conta(
                "select count(*) from caixa c where c.descricao='queda' and ((select count(*) from "
                "valor_caixa v "
                "where v.idcaixa=c.id) <> 2 or (select count(*) from contas t where t.idcaixa=c.id) <> 2 or "
                "c.valor <> 150 or (select sum(t.total) from contas t where t.idcaixa=c.id) <> 150)"),
            0);
        QCOMPARE(conta("select count(*) from caixa c where c.descricao='queda tela' and ((select count(*) "
                       "from valor_caixa v "
                       "where v.idcaixa=c.id) <> 2 or c.valor <> 150)"),
                 0);
        // An account of a movement that never was is gone with it; one of a reversed entry is open again.
        QCOMPARE(
            conta("select count(*) from contas where descricao='queda' and idcaixa=0 and (saldo <> total or "
                  "datapagamento is not null)"),
            0);
        QVERIFY(Sql::valor(
                    QStringLiteral("select rdb$get_context('USER_SESSION', 'ALTINTERNO') from rdb$database"))
                    .isNull());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("COLMEIA_HOME"), banco.pasta());
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(qEnvironmentVariable("COLMEIA_BIN"), {QStringLiteral("cash-check")});
        QVERIFY(p.waitForFinished(120000));
        const QString texto = QString::fromUtf8(p.readAll());
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, qPrintable(texto));
    }

private slots:
    void initTestCase() {
        const QString ponto = qEnvironmentVariable("COLMEIA_QUEDA");
        if (!ponto.isEmpty())
            filho(ponto);
        if (qEnvironmentVariable("COLMEIA_BIN").isEmpty())
            QSKIP("COLMEIA_BIN não definido: rode pelo CTest");
    }

    void mortoNoMeio_data() {
        QTest::addColumn<QString>("ponto");
        QTest::addColumn<int>("entradas"); // payment entries there before the child starts
        QTest::addColumn<int>("atraso"); // most ms between "pronto" and the kill, drawn at random; 0: at once
        QTest::addColumn<int>("ficam");  // entries left, -1: any whole outcome
        QTest::newRow("gravação, dentro da escrita") << "escrita" << 0 << 0 << 0;
        QTest::newRow("gravação, antes do teste de saldo") << "saldo" << 0 << 0 << 0;
        QTest::newRow("gravações, atraso aleatório") << "gravacoes" << 0 << 1500 << -1;
        QTest::newRow("gravações pela tela, atraso aleatório") << "tela" << 0 << 1500 << -1;
        QTest::newRow("estorno, dentro") << "estorno" << 2 << 0 << 2;
        QTest::newRow("estornos, atraso aleatório") << "estornos" << 30 << 400 << -1;
    }
    void mortoNoMeio() {
        QFETCH(QString, ponto);
        QFETCH(int, entradas);
        QFETCH(int, atraso);
        QFETCH(int, ficam);
        BancoTeste banco;
        for (int i = 0; i < entradas; ++i)
            QVERIFY(MovimentoCaixa().executa([](MovimentoCaixa& m) { escreveMovimento(m); }).ok);
        dm().desconecta();
        const int espera = atraso > 0 ? int(QRandomGenerator::global()->bounded(atraso + 1)) : 0;
        QString erro;
        QVERIFY2(mataFilho(banco, ponto, espera, erro), qPrintable(erro));
        dm().conecta();
        verificaInteiro(banco);
        if (QTest::currentTestFailed()) {
            qWarning("morto %d ms depois do aviso", espera);
            return;
        }
        // A movement rolled back takes its new accounts with it.
        if (entradas == 0)
            QCOMPARE(conta("select count(*) from contas where descricao='queda' and idcaixa=0"), 0);
        const int restam = conta("select count(*) from caixa where descricao='queda'");
        if (ficam >= 0)
            QCOMPARE(restam, ficam);
        else if (entradas > 0)
            QVERIFY(restam <= entradas);
        // Each reversal's audit row went with it, and only with it.
        QCOMPARE(
            conta(
                "select count(*) from acessos where descricao starting with 'Estornou lançamento do caixa'"),
            entradas > 0 ? entradas - restam : 0);
    }
};

COLMEIA_TESTE(TesteQuedaCaixa)
#include "TesteQuedaCaixa.moc"
