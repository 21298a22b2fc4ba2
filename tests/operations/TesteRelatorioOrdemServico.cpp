/*
 * Runs the service order report stored in the test database through the program's `report` command
 * for a single order, then checks the text of the resulting PDF. The scenario builds one order
 * with three priced services, one item and one extra information line. It also builds a second
 * order that must stay out of the printout. The expected total comes from the services alone: 2 ×
 * 50.00 + 1 × 30.50 + 4 × 12.25 = 179.50.
 */
#include "BancoTeste.h"
#include "CenarioOrdem.h"
#include "ProgramaTeste.h"
#include "RelatorioBanco.h"
#include "Sql.h"
#include "TDM.h"
#include "TesteMain.h"

#include <QRegularExpression>
#include <QTest>

// The printed service order that a new installation brings, run as `colmeia report` runs it and read
// back with pdftotext: its own order only, every line once, the right total and the payer.
class TesteRelatorioOrdemServico : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // A QSKIP in initTestCase skips every slot of the class, so a run outside CTest without
        // COLMEIA_BIN is reported as skipped rather than failed.
        if (qEnvironmentVariable("COLMEIA_BIN").isEmpty())
            QSKIP("COLMEIA_BIN não definido: rode pelo CTest");
    }

    void ordemImpressa() {
        BancoTeste banco;
        DefineInstituicao(QStringLiteral("Sindicato Rural"), QStringLiteral("11.222.333/0001-81"));
        CenarioOrdem::natureza();
        const qint64 ana = CenarioOrdem::pessoa(QStringLiteral("Ana Lima"), true);
        const qint64 bia = CenarioOrdem::pessoa(QStringLiteral("Bia Souza"), false);
        const qint64 guia = CenarioOrdem::tipo({1, QStringLiteral("Guia de trânsito")});
        const qint64 nota = CenarioOrdem::tipo({2, QStringLiteral("Nota avulsa")});
        const qint64 copia = CenarioOrdem::tipo({3, QStringLiteral("Cópias")});
        const qint64 os = CenarioOrdem::ordem({77, ana, bia, bia, 0});
        CenarioOrdem::servico(os, guia, "2", "50.00");
        CenarioOrdem::servico(os, nota, "1", "30.50");
        CenarioOrdem::servico(os, copia, "4", "12.25");
        Sql::executa(QStringLiteral("insert into itens_ordem_servico (idordemservico, iditem, quantidade) values (?, ?, 3)"),
                     {os, Cenario::item(5, QStringLiteral("Milho crioulo"), QStringLiteral("sc"))});
        const qint64 placa = Cenario::insere(QStringLiteral("insert into tipo_informacao (descricao) values ('Placa')"));
        Sql::executa(QStringLiteral("insert into informacoes_ordem_servico (idordemservico, idtipoinformacao, valor) values (?, ?, 'ABC-1234')"),
                     {os, placa});
        // A second order for the same two people, with its own copies service; its number must not
        // reach the printout.
        const qint64 outra = CenarioOrdem::ordem({78, bia, ana});
        CenarioOrdem::servico(outra, copia, "9", "1.00");
        // The report is found by title and menu rather than by a fixed id, so the test also checks
        // that the new database carries it.
        const qint64 id = Sql::valor(QStringLiteral("select id from relatorios where titulo='Ordem de serviço' and menu='MenuOrdemServico'"))
                              .toLongLong();
        QVERIFY(id > 0);
        TDM::reinicia();

        const QString pdf = banco.pasta() + QStringLiteral("saida.pdf");
        const SaidaPrograma s = RodaPrograma({QStringLiteral("report"), QString::number(id), QStringLiteral("--IDOS"),
                                              QString::number(os), QStringLiteral("--pdf"), pdf},
                                             banco.pasta());
        QVERIFY2(s.codigo == 0, qPrintable(s.texto));
        const QStringList paginas = TextoPdfArquivo(pdf);
        QCOMPARE(paginas.size(), 1);
        const QString t = paginas.first();
        QVERIFY2(t.contains(QStringLiteral("Ordem de serviço")), qPrintable(t));
        // Order 77 prints padded to six digits.
        QVERIFY(t.contains(QStringLiteral("Número: 000077")));
        QVERIFY(t.contains(QStringLiteral("Remetente / prestador: Ana Lima")));
        QVERIFY(t.contains(QStringLiteral("Requerente: Bia Souza")));
        QVERIFY(t.contains(QStringLiteral("Responsável pelo pagamento: Requerente")));
        // Each line must appear exactly once; "Cópias" also belongs to order 78, so a second
        // occurrence would mean the other order's services leaked in or rows were repeated.
        for (const QString& linha : {QStringLiteral("Guia de trânsito"), QStringLiteral("Nota avulsa"), QStringLiteral("Cópias"),
                                     QStringLiteral("Milho crioulo (sc)"), QStringLiteral("Placa: ABC-1234")})
            QCOMPARE(t.count(linha), 1);
        // The lookahead refuses a match followed by a digit, comma or dot, so 179,505 would not
        // pass; the comma is the decimal separator of the printed amount.
        QVERIFY2(t.contains(QRegularExpression(QStringLiteral("Total da ordem de serviço: 179,50(?![,.\\d])"))), qPrintable(t));
        QVERIFY(!t.contains(QStringLiteral("000078")));
    }
};

COLMEIA_TESTE(TesteRelatorioOrdemServico)
#include "TesteRelatorioOrdemServico.moc"
