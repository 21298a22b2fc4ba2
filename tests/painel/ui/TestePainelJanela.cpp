/*
 * Drives the TFrmPainel window over the same fixture, with C's payment reversed and the session
 * clock fixed, for January to March 2030. It checks that each of the five tabs holds a chart and a
 * table matching the computed tables, and that a table copies to the clipboard as tab-separated
 * text. Clicking a fee bar either opens the fee list or shows an access refusal, depending on the
 * user's rights. Export writes every sheet and keeps the window's cash-by-day choice. Expected
 * dialogs and window handlers are set up before the action that triggers them.
 */
#include "AjudaTelas.h"
#include "BancoTeste.h"
#include "Captura.h"
#include "FixturaPainel.h"
#include "LePlanilha.h"
#include "Sessao.h"
#include "TFrmExibeDados.h"
#include "TFrmPainel.h"
#include "TesteMain.h"

#include <QAbstractItemModel>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QJsonArray>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace FixturaPainel;

namespace {


// Finds the stacked bar set for a state by its objectName estado<N>, N being the enum's int value;
// returns nullptr when no such set exists, so callers check before use.
QBarSet* barras(QChartView* v, Painel::Estado e) {
    for (QAbstractSeries* s : v->chart()->series())
        if (auto* b = qobject_cast<QStackedBarSeries*>(s))
            for (QBarSet* c : b->barSets())
                if (c->objectName() == QStringLiteral("estado%1").arg(int(e)))
                    return c;
    return nullptr;
}

} // namespace

// The dashboard window over the small office: charts with their tables, the fee bars' lists, export.
class TestePainelJanela : public QObject {
    Q_OBJECT
private slots:
    void mostraCadaQuadro() {
        BancoTeste banco;
        estorna(criaFixtura().pagamentoC);
        sessao().relogio.fixa(QDateTime(kHoje, QTime(10, 0)));
        TFrmPainel f;
        f.definePeriodo(QDate(2030, 1, 1), QDate(2030, 3, 1));
        f.show();
        QCOMPARE(f.abas()->count(), 5);
        QStringList abas;
        for (int i = 0; i < f.abas()->count(); ++i) {
            abas << f.abas()->tabText(i);
            QVERIFY(f.grafico(i));
            // Each tab's table has as many rows as the matching entry of tabelas().
            QCOMPARE(f.tabela(i)->model()->rowCount(), int(f.tabelas()[i].linhas.size()));
            f.abas()->setCurrentIndex(i);
            Captura(&f, QStringLiteral("painel-%1").arg(i));
        }
        QCOMPARE(abas, (QStringList{"Mensalidades", "Associados", "Novos associados", "Caixa", "Vencimentos"}));
        QAbstractItemModel* m = f.tabela(0)->model();
        // The view shows values with a decimal comma, so March's (row 2) open 40.35 reads 40,35.
        QCOMPARE(m->index(2, Painel::colunaValor(Painel::EmAberto)).data().toString(), QStringLiteral("40,35"));
        QBarSet* atraso = barras(f.grafico(0), Painel::EmAtraso);
        QVERIFY(atraso);
        // Bar heights are counts: March's overdue bar is 1, A's single fee.
        QCOMPARE(atraso->at(2), 1.0);
        // The table copied as text, to paste into a spreadsheet.
        f.abas()->setCurrentIndex(1);
        f.copiaTabela();
        QCOMPARE(QApplication::clipboard()->text().split(QLatin1Char('\n')).value(3),
                 QStringLiteral("Com mensalidades em atraso\t3\t100,25"));
        f.close();
    }

    // A fee bar lists the fees behind it, when the user may open the fee screen.
    void barraAbreMensalidades_data() {
        QTest::addColumn<bool>("direito");
        QTest::newRow("com direito") << true;
        QTest::newRow("sem direito") << false;
    }
    void barraAbreMensalidades() {
        QFETCH(bool, direito);
        BancoTeste banco;
        estorna(criaFixtura().pagamentoC);
        sessao().relogio.fixa(QDateTime(kHoje, QTime(10, 0)));
        // Only the pair granting Mensalidades1 lets the bar open the list; Caixa3 is a right other
        // than that one.
        if (direito)
            UsuarioComDireitos({{QStringLiteral("Form1"), QStringLiteral("Mensalidades1")}});
        else
            UsuarioComDireitos({{QStringLiteral("Form1"), QStringLiteral("Caixa3")}});
        TFrmPainel f;
        f.definePeriodo(QDate(2030, 1, 1), QDate(2030, 3, 1));
        f.show();
        QStringList nomes;
        QString titulo;
        if (direito) {
            // The handler is registered before the click because the list window opens during it;
            // it reads column 1 of each grid row and closes the window.
            QuandoAbrir<TFrmExibeDados>([&](TFrmExibeDados* j) {
                titulo = j->windowTitle();
                QAbstractItemModel* m = j->grade()->model();
                for (int r = 0; r < m->rowCount(); ++r)
                    nomes << m->index(r, 1).data().toString();
                j->close();
            });
        } else {
            // Without the right, the click must raise exactly this message, answered with Ok.
            banco.dialogos().espera(Botao::Ok, QStringLiteral("Você não tem acesso a esta função!"));
        }
        // Index 2 is March, whose open bar covers B and C.
        emit barras(f.grafico(0), Painel::EmAberto)->clicked(2);
        QCOMPARE(banco.dialogos().pendentes(), 0);
        if (direito) {
            QCOMPARE(titulo, QStringLiteral("Mensalidades de 03/2030 - Em aberto"));
            QCOMPARE(nomes, (QStringList{"B", "C"}));
        }
        f.close();
    }

    void exportaTodasAsFolhas() {
        BancoTeste banco;
        estorna(criaFixtura().pagamentoC);
        sessao().relogio.fixa(QDateTime(kHoje, QTime(10, 0)));
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("painel.xlsx"));
        TFrmPainel f;
        f.definePeriodo(QDate(2030, 1, 1), QDate(2030, 3, 1));
        f.show();
        // Checking the by-day box before exporting makes the Caixa sheet hold days rather than
        // months.
        f.caixaPorDia()->setChecked(true);
        // The save dialog is answered with the temporary path, then the confirmation message is
        // acknowledged.
        banco.dialogos().esperaArquivo(QStringLiteral("salvaArquivo"), arquivo).espera(Botao::Ok, QStringLiteral("Planilha gravada"));
        f.exportaPlanilha();
        QString erro;
        const QJsonObject p = LePlanilha(arquivo, &erro, QStringLiteral("Caixa"));
        QVERIFY2(!p.isEmpty(), qPrintable(erro));
        QCOMPARE(p[QStringLiteral("folhas")].toArray().size(), 5);
        // The sheet holds what the window shows: cash by day.
        const QJsonArray linhas = p[QStringLiteral("linhas")].toArray();
        QCOMPARE(linhas.size(), 4);
        // Day labels are real dates in the sheet, read back as datetimes rather than text.
        QCOMPARE(linhas[1].toArray()[0].toArray()[1].toString(), QStringLiteral("2030-01-10T00:00:00"));
        // The last cell of the final row is the closing balance 182, as in the by-day table.
        QCOMPARE(linhas[3].toArray().last().toArray()[1].toString(), QStringLiteral("182"));
        f.close();
    }
};

COLMEIA_TESTE(TestePainelJanela)
#include "TestePainelJanela.moc"
