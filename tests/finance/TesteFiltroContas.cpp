/*
 * Builds five accounts, three on the paying page and two on the receiving one, one of them paid.
 * It then reads back the descriptions that FiltroContas::consulta's SQL returns for each
 * combination of page, tick and filter. A second test saves the settings and reloads them through
 * grava, gravaFiltrar and le.
 */
#include "BancoTeste.h"
#include "Fixtura.h"
#include "FiltroContas.h"
#include "Sessao.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QTest>

// What the accounts screen lists for each page, tick and filter, and the settings it keeps.
class TesteFiltroContas : public QObject {
    Q_OBJECT

private slots:
    void consulta_data() {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<bool>("quitadas");
        QTest::addColumn<int>("filtro");          // -1 off, 0 by date, 1 by creditor / debtor
        QTest::addColumn<QString>("escolhido");   // the creditor / debtor chosen, empty for nobody
        QTest::addColumn<QStringList>("contas");  // descriptions, latest date first

        // Sementes is the only paid account, so it shows only with the tick on; the order is by
        // date, so Luz (March) comes before Adubo (January).
        QTest::newRow("a pagar em aberto") << 0 << false << -1 << "" << QStringList{"Luz", "Adubo"};
        QTest::newRow("a pagar com quitadas") << 0 << true << -1 << "" << QStringList{"Luz", "Sementes", "Adubo"};
        QTest::newRow("a receber em aberto") << 1 << false << -1 << "" << QStringList{"Análise", "Aluguel"};
        // f.data is 2030-02-05; only Sementes has that date, and no due date falls on it, Adubo's
        // being 2030-02-04.
        QTest::newRow("por data") << 0 << true << 0 << "" << QStringList{"Sementes"};
        QTest::newRow("por credor") << 0 << false << 1 << "Agro" << QStringList{"Adubo"};
        QTest::newRow("por credor com quitadas") << 0 << true << 1 << "Agro" << QStringList{"Sementes", "Adubo"};
        QTest::newRow("por devedor") << 1 << true << 1 << "Bia" << QStringList{"Análise"};
        // An empty name is not a key of ids, so QHash::value gives 0 and no account matches.
        QTest::newRow("ninguém escolhido") << 1 << true << 1 << "" << QStringList{};
    }

    void consulta() {
        QFETCH(int, pagina);
        QFETCH(bool, quitadas);
        QFETCH(int, filtro);
        QFETCH(QString, escolhido);
        QFETCH(QStringList, contas);
        BancoTeste banco;
        QHash<QString, qint64> ids{{"Agro", Fixtura::fornecedor("Agro")}, {"Casa", Fixtura::fornecedor("Casa")},
                                  {"Ana", Fixtura::pessoa("Ana")}, {"Bia", Fixtura::pessoa("Bia")}};
        const auto conta = [&](int tipo, const QString& parte, const QDate& data, const QString& descricao, bool paga) {
            Fixtura::Conta c;
            c.idTipo = tipo;
            (tipo == 1 ? c.idPessoa : c.idFornecedor) = ids.value(parte);
            c.data = data;
            c.vencimento = data.addDays(30);
            c.descricao = descricao;
            const qint64 id = Fixtura::conta(c);
            if (paga)
                Fixtura::quita(id);
        };
        conta(2, "Agro", QDate(2030, 1, 5), "Adubo", false);
        conta(2, "Agro", QDate(2030, 2, 5), "Sementes", true);
        conta(2, "Casa", QDate(2030, 3, 5), "Luz", false);
        conta(1, "Ana", QDate(2030, 1, 9), "Aluguel", false);
        conta(1, "Bia", QDate(2030, 2, 9), "Análise", false);

        FiltroContas f;
        f.pagina = pagina;
        f.exibeQuitadas = quitadas;
        f.filtrar = filtro >= 0;
        f.por = filtro == 1 ? FiltroContas::PorCredorDevedor : FiltroContas::PorData;
        f.data = QDate(2030, 2, 5);
        (pagina == 1 ? f.idPessoa : f.idFornecedor) = ids.value(escolhido);
        QVariantList binds;
        // consulta fills binds with the parameters its returned SQL expects, so both go to executa
        // together.
        QSqlQuery q = Sql::executa(f.consulta(binds), binds);
        QStringList lidas;
        while (q.next())
            lidas << Sql::texto(q.value(q.record().indexOf("descricao")));
        QCOMPARE(lidas, contas);
    }

    // The tick, the page and the filter survive a restart; the filter's page is written only while it is on.
    void configuracao() {
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        // With nothing saved yet, le gives the paying page.
        QCOMPARE(FiltroContas::le().pagina, int(FiltroContas::Pagar));
        FiltroContas f;
        f.exibeQuitadas = true;
        f.pagina = FiltroContas::Receber;
        f.filtrar = true;
        f.por = FiltroContas::PorCredorDevedor;
        f.grava();
        FiltroContas::gravaFiltrar(true);
        FiltroContas lido = FiltroContas::le();
        QCOMPARE(lido.exibeQuitadas, true);
        QCOMPARE(lido.pagina, int(FiltroContas::Receber));
        QCOMPARE(lido.filtrar, true);
        QCOMPARE(lido.por, int(FiltroContas::PorCredorDevedor));
        lido.filtrar = false;
        lido.por = FiltroContas::PorData;
        lido.grava();
        FiltroContas::gravaFiltrar(false);
        QCOMPARE(FiltroContas::le().filtrar, false);
        // The second save ran with the filter off, so the PorData set above was not stored and the
        // earlier PorCredorDevedor comes back.
        QCOMPARE(FiltroContas::le().por, int(FiltroContas::PorCredorDevedor));
    }
};

COLMEIA_TESTE(TesteFiltroContas)
#include "TesteFiltroContas.moc"
