/*
 * Drives the people list window's spreadsheet export from start to finish. A test database is
 * filled through Cenario, the window is opened and sorted, and the export action is triggered.
 * banco.dialogos() answers the save and message dialogs from a queue that is prepared before the
 * trigger. The written file is then read back, through LePlanilha for xlsx or as raw bytes for
 * CSV, and compared with what the window's model and grid show. Most tests check that every queued
 * answer was used, so a dialog that never appears leaves one pending and fails the test.
 */
#include "AjudaTelas.h"
#include "BancoTeste.h"
#include "Cenario.h"
#include "LePlanilha.h"
#include "ModeloLista.h"
#include "TFrmPessoas.h"
#include "TesteMain.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// More people than the grid reads when the list opens, named so that sorting by name reverses them.
void criaPessoas(int n) {
    // With n = 300, i = 1 is named "Pessoa 300 São" and i = 300 is named "Pessoa 001 São". The fee
    // is i followed by i % 100 in two digits, so i = 299 gives "299.99" and i = 300 gives
    // "300.00". Every tenth i is not an associate, which leaves 270 of the 300.
    for (int i = 1; i <= n; ++i) {
        Cenario::Pessoa p;
        p.nome = QStringLiteral("Pessoa %1 São").arg(n + 1 - i, 3, 10, QLatin1Char('0'));
        p.mensalidade = QStringLiteral("%1.%2").arg(i).arg(i % 100, 2, 10, QLatin1Char('0'));
        p.associado = i % 10 != 0;
        Cenario::pessoa(p);
    }
}

// Finds a column by its header text and returns -1 when no title matches.
int coluna(const ModeloLista* m, const QString& titulo) {
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == titulo)
            return c;
    return -1;
}

} // namespace

// "Exportar planilha" of the list windows, on the people list.
class TesteExportaLista : public QObject {
    Q_OBJECT
private slots:
    // Every row the window lists, not only those loaded, in its order, under its titles and widths.
    void xlsxComoAJanelaMostra() {
        BancoTeste banco;
        UsuarioComDireitos({{QStringLiteral("*"), QStringLiteral("*")}});
        criaPessoas(300);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("pessoas.xlsx"));
        TFrmPessoas f;
        f.show();
        // Confirms the grid has loaded only part of the 270 listed rows, so the export must fetch
        // the rest by itself.
        QVERIFY(f.modelo()->rowCount() < 270);
        const int nome = coluna(f.modelo(), QStringLiteral("Nome"));
        // Emits the header's click signal directly, which sorts the grid by name as a user's click
        // would.
        f.grade()->horizontalHeader()->sectionClicked(nome);
        QAction* exportar = f.acao(QStringLiteral("ExportarPlanilha"));
        QVERIFY(exportar);
        // The action answers Ctrl+E and is attached to the grid itself.
        QCOMPARE(exportar->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
        QVERIFY(f.grade()->actions().contains(exportar));
        // The save dialog returns the temporary path, then the message containing "Planilha
        // gravada" is accepted with Ok.
        banco.dialogos().esperaArquivo(QStringLiteral("salvaArquivo"), arquivo).espera(Botao::Ok, QStringLiteral("Planilha gravada"));
        exportar->trigger();
        QCOMPARE(banco.dialogos().pendentes(), 0);

        QString erro;
        // LePlanilha gives an empty object and fills erro when the file cannot be read. Each row
        // is an array of cells, and each cell is an array whose index 1 holds the text.
        const QJsonObject p = LePlanilha(arquivo, &erro);
        QVERIFY2(!p.isEmpty(), qPrintable(erro));
        const QJsonArray linhas = p[QStringLiteral("linhas")].toArray();
        // The list shows associates only: 270 of the 300.
        QCOMPARE(linhas.size(), 1 + 270);
        // The first row holds the titles, one per model column.
        const QJsonArray cabecalho = linhas[0].toArray();
        QCOMPARE(cabecalho.size(), f.modelo()->columnCount());
        for (int c = 0; c < cabecalho.size(); ++c)
            QCOMPARE(cabecalho[c].toArray()[1].toString(), f.modelo()->headerData(c, Qt::Horizontal).toString());
        // Sorted by name as the grid is: the last associate created comes first.
        QCOMPARE(linhas[1].toArray()[nome].toArray()[1].toString(), QStringLiteral("Pessoa 002 São"));
        QCOMPARE(linhas[270].toArray()[nome].toArray()[1].toString(), QStringLiteral("Pessoa 300 São"));
        const int mensalidade = coluna(f.modelo(), QStringLiteral("Mensalidade"));
        // The first data row is i = 299 ("Pessoa 002"), because "Pessoa 001" (i = 300) is not an
        // associate. Its fee cell carries a number format as its third element.
        QCOMPARE(linhas[1].toArray()[mensalidade].toArray(),
                 (QJsonArray{QStringLiteral("f"), QStringLiteral("299.99"), QStringLiteral("#,##0.00")}));
        // The second data row is "Pessoa 003", which is i = 298.
        QCOMPARE(linhas[2].toArray()[mensalidade].toArray()[1].toString(), QStringLiteral("298.98"));
        // The freeze point A2 keeps the title row fixed.
        QCOMPARE(p[QStringLiteral("congela")].toString(), QStringLiteral("A2"));
        const double larguraNome = p[QStringLiteral("larguras")][QStringLiteral("B")].toDouble();
        // The expected width in characters is the grid column's pixels divided by the width of the
        // digit 0 in the grid's font, allowed to differ by less than 1.5.
        const double esperada = f.grade()->columnWidth(nome) / double(f.grade()->fontMetrics().horizontalAdvance(QLatin1Char('0')));
        QVERIFY2(qAbs(larguraNome - esperada) < 1.5, qPrintable(QStringLiteral("%1 %2").arg(larguraNome).arg(esperada)));
        f.close();
    }

    // Answering Yes to the "UTF-8" question and answering No write different encodings. Each row
    // gives the bytes that the first line must start with, with fields separated by semicolons.
    void csvEscolhido_data() {
        QTest::addColumn<Botao>("resposta");
        QTest::addColumn<QByteArray>("cabecalho");
        QTest::newRow("UTF-8") << Botao::Sim << QByteArray("\xEF\xBB\xBF" "Código;Nome;");
        QTest::newRow("Windows-1252") << Botao::Nao << QByteArray("C\xF3" "digo;Nome;");
    }
    void csvEscolhido() {
        QFETCH(Botao, resposta);
        QFETCH(QByteArray, cabecalho);
        BancoTeste banco;
        UsuarioComDireitos({{QStringLiteral("*"), QStringLiteral("*")}});
        Cenario::associado(QStringLiteral("Ana"));
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("pessoas.csv"));
        TFrmPessoas f;
        f.show();
        // Three dialogs in order: the save dialog, the encoding question answered with this row's
        // button, and the confirmation.
        banco.dialogos()
            .esperaArquivo(QStringLiteral("salvaArquivo"), arquivo)
            .espera(resposta, QStringLiteral("UTF-8"))
            .espera(Botao::Ok, QStringLiteral("Planilha gravada"));
        f.acao(QStringLiteral("ExportarPlanilha"))->trigger();
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QFile csv(arquivo);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // Splitting on '\n' puts the header first and the only person second. ";Ana;" shows the
        // name is neither the first nor the last field.
        const QList<QByteArray> linhas = csv.readAll().split('\n');
        QVERIFY(linhas[0].startsWith(cabecalho));
        QVERIFY(linhas[1].contains(";Ana;"));
        f.close();
    }

    // No name chosen: nothing written, nothing else asked.
    void semNomeNadaGrava() {
        BancoTeste banco;
        UsuarioComDireitos({{QStringLiteral("*"), QStringLiteral("*")}});
        Cenario::associado(QStringLiteral("Ana"));
        TFrmPessoas f;
        f.show();
        // The save dialog is answered with no file name.
        banco.dialogos().esperaArquivo(QStringLiteral("salvaArquivo"), QString());
        f.acao(QStringLiteral("ExportarPlanilha"))->trigger();
        // Only the save dialog is recorded, so no encoding question and no confirmation follow it.
        QCOMPARE(banco.dialogos().registros.size(), 1);
        f.close();
    }
};

COLMEIA_TESTE(TesteExportaLista)
#include "TesteExportaLista.moc"
