/*
 * Runs each round's return file from two threads at once, each on its own database connection.
 * Files and boletos are built first; then each thread, per file, waits at a shared two-party
 * barrier before calling processaDados. After the joins, each round's pair of results and the
 * database totals must show each boleto paid once.
 */
#include "BancoTeste.h"
#include "CenarioCobranca.h"
#include "ConexaoExtra.h"
#include "RetornoCobranca.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

#include <barrier>
#include <thread>

using namespace CenarioCobranca;

// Two workstations reading the same return at the same moment, each on its own connection in its own
// thread, released together by a barrier, several rounds: every boleto is paid once; the one that waited
// finds them paid.
class TesteCorridaRetorno : public QObject {
    Q_OBJECT

    static constexpr int kRodadas = 8;

private slots:
    void mesmoArquivo() {
        BancoTeste b;
        cedente();
        QList<QByteArray> arquivos;
        for (int i = 0; i < kRodadas; ++i) {
            // Round 0 uses boletos 100 and 101 and round 7 uses 114 and 115, so no two files share
            // a boleto.
            const int n = 100 + 2 * i;
            boleto(n, 5000);
            boleto(n + 1, 7000);
            // The last figures of the two entries, 5000 and 7150, add to the 12150 per round that
            // the cash total checks.
            arquivos << ArquivoCnab::junta(
                ArquivoCnab::retorno({{nosso(n), 6, 5000, 0, 0, 5000}, {nosso(n + 1), 6, 7000, 150, 0, 7150}}));
        }
        std::barrier<> barreira(2);
        QString erros[2];
        QList<RetornoCobranca::Resultado> resultados[2];
        auto estacao = [&](int e) {
            ConexaoExtra c(b.arquivoBanco());
            if (!c.aberta()) {
                erros[e] = c.erro();
                // Dropping from the barrier lowers its count to one, so the other thread's waits
                // do not block forever.
                barreira.arrive_and_drop();
                return;
            }
            for (const QByteArray& dados : arquivos) {
                barreira.arrive_and_wait();
                resultados[e] << RetornoCobranca(c.banco()).processaDados(dados, false);
            }
        };
        std::thread x(estacao, 0), y(estacao, 1);
        x.join();
        y.join();
        QVERIFY2(erros[0].isEmpty() && erros[1].isEmpty(), qPrintable(erros[0] + erros[1]));
        for (int i = 0; i < kRodadas; ++i) {
            const RetornoCobranca::Resultado& a = resultados[0][i];
            const RetornoCobranca::Resultado& c = resultados[1][i];
            QVERIFY2(a.ok && c.ok, qPrintable(a.mensagem + c.mensagem));
            // Only the sum over both stations is fixed: whichever runs first pays the two boletos,
            // and the other finds them paid.
            QCOMPARE(a.quantidade(RetornoCobranca::Situacao::Pago) + c.quantidade(RetornoCobranca::Situacao::Pago), 2);
            QCOMPARE(a.quantidade(RetornoCobranca::Situacao::JaPago) + c.quantidade(RetornoCobranca::Situacao::JaPago), 2);
        }
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from boletos where status = 3")).toInt(), 2 * kRodadas);
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from caixa where idtipoorigem = 2")).toInt(), 2 * kRodadas);
        QCOMPARE(CenarioCaixa::centavos(QStringLiteral("select sum(valor) from valor_caixa")), 12150LL * kRodadas);
        QCOMPARE(CenarioPagamento::achadosCaixa(), QStringList());
    }
};

COLMEIA_TESTE(TesteCorridaRetorno)
#include "TesteCorridaRetorno.moc"
