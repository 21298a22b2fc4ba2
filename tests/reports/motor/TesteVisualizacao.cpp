/*
 * Drives the report preview window and printing as a user would, on the paginated "bandas" case
 * with a fixed clock. `preparado` builds a fresh prepared report with a title for each test. The
 * tests trigger the window's named actions, keys and search field, and answer its dialogs through
 * `BancoTeste`. Saved and printed files are checked by size, by reloading, or by the text and
 * fonts pdftotext and pdffonts find in them.
 */
#include "BancoTeste.h"
#include "DefinicaoTeste.h"
#include "ImpressaoRelatorio.h"
#include "Paginador.h"
#include "RelatorioPreparado.h"
#include "Sessao.h"
#include "TFrmVisualizaRelatorio.h"
#include "TesteMain.h"
#include "VisualizadorPagina.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

// The title is set before paging; `localizaTexto` finds it on pages 1 to 3, so it is printed on
// every page.
std::shared_ptr<RelatorioPreparado> preparado() {
    auto r = DefinicaoTeste::le(QStringLiteral(PASTA_CASOS "/bandas"));
    auto p = std::make_shared<RelatorioPreparado>();
    p->titulo = QStringLiteral("Lista de sócios");
    Paginador(*p).prepara(*r);
    return p;
}

// Without `-layout`, text comes out in reading order with a form feed per page; the result is
// whatever pdftotext printed within 60 s, empty if it did not run.
QString textoDoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// The preview window and printing, driven as a user would.
class TesteVisualizacao : public QObject {
    Q_OBJECT
private slots:
    void init() { sessao().relogio.fixa(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15))); }
    void cleanup() { sessao().relogio.solta(); }

    void navegaEAproxima() {
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        auto p = preparado();
        TFrmVisualizaRelatorio janela(p);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        // Navigation is clamped: "Proxima" on the last page stays there, and PageUp goes back one
        // page.
        QCOMPARE(janela.paginaAtual(), 1);
        janela.findChild<QAction*>(QStringLiteral("Proxima"))->trigger();
        QCOMPARE(janela.paginaAtual(), 2);
        janela.findChild<QAction*>(QStringLiteral("Ultima"))->trigger();
        QCOMPARE(janela.paginaAtual(), p->numeroPaginas());
        janela.findChild<QAction*>(QStringLiteral("Proxima"))->trigger();
        QCOMPARE(janela.paginaAtual(), p->numeroPaginas());
        QTest::keyClick(&janela, Qt::Key_PageUp);
        QCOMPARE(janela.paginaAtual(), p->numeroPaginas() - 1);
        janela.defineZoom(QStringLiteral("200%"));
        QCOMPARE(janela.zoom(), 2.0);
        // At 200% the page widget is twice the page width, rounded; a 595-wide page gives 1190.
        QCOMPARE(janela.visualizador()->width(), qRound(p->pagina(0).largura * 2));
        janela.defineZoom(QStringLiteral("Página inteira"));
        // "Página inteira" fits the whole page height within the window.
        QVERIFY(janela.visualizador()->height() <= janela.height());
        const QString pasta = qEnvironmentVariable("COLMEIA_SAIDAS_TESTE");
        if (!pasta.isEmpty()) {
            QDir().mkpath(pasta);
            janela.defineZoom(QStringLiteral("100%"));
            janela.localiza(QStringLiteral("Bruno"));
            janela.grab().save(QDir(pasta).filePath(QStringLiteral("visualizacao.png")));
        }
    }

    void localizaTexto() {
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        auto p = preparado();
        TFrmVisualizaRelatorio janela(p);
        janela.show();
        // The search ignores case ("yara neves" matches "Yara Neves") and moves to the page
        // holding the match.
        QVERIFY(janela.localiza(QStringLiteral("yara neves")));
        QCOMPARE(janela.paginaAtual(), 2);
        // A new text is searched from the page shown; the same text again goes on from the last
        // match and comes round to the first page.
        QVERIFY(janela.localiza(QStringLiteral("Lista de sócios")));
        QCOMPARE(janela.paginaAtual(), 2);
        QVERIFY(janela.localiza(QStringLiteral("Lista de sócios")));
        QCOMPARE(janela.paginaAtual(), 3);
        QVERIFY(janela.localiza(QStringLiteral("Lista de sócios")));
        QCOMPARE(janela.paginaAtual(), 1);
        // A queued "Ok" answer for the expected message; no pending answers afterwards means the
        // not-found dialog was shown exactly as queued.
        banco.dialogos().espera(Botao::Ok, QStringLiteral("Texto não encontrado."));
        auto* busca = janela.findChild<QLineEdit*>(QStringLiteral("Busca"));
        busca->setText(QStringLiteral("nenhum sócio com este nome"));
        QTest::keyClick(busca, Qt::Key_Return);
        QCOMPARE(banco.dialogos().pendentes(), 0);
    }

    void salvaEmCadaFormato_data() {
        QTest::addColumn<QString>("arquivo");
        for (const char* e : {"pdf", "txt", "rtf", "xlsx", "html", "rpt"})
            QTest::newRow(e) << QStringLiteral("saida.%1").arg(QLatin1String(e));
    }
    void salvaEmCadaFormato() {
        QFETCH(QString, arquivo);
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        TFrmVisualizaRelatorio janela(preparado());
        // The queued file dialog returns this path, so the extension alone picks the format
        // written by "Salvar".
        const QString caminho = banco.pasta() + arquivo;
        banco.dialogos().esperaArquivo(QStringLiteral("salvaArquivo"), caminho);
        janela.findChild<QAction*>(QStringLiteral("Salvar"))->trigger();
        QCOMPARE(banco.dialogos().pendentes(), 0);
        QVERIFY(QFileInfo(caminho).size() > 100);
        if (arquivo.endsWith(QLatin1String(".rpt")))
            QCOMPARE(RelatorioPreparado::carrega(caminho)->numeroPaginas(), preparado()->numeroPaginas());
    }

    // Printing: drawn, or through the text filter when "Draft" is on; straight to the printer when
    // the report asks for no preview.
    void imprime_data() {
        QTest::addColumn<bool>("rascunho");
        QTest::addColumn<QString>("fonte");
        QTest::newRow("desenhado") << false << "LiberationSans";
        QTest::newRow("rascunho") << true << "LiberationMono";
    }
    void imprime() {
        QFETCH(bool, rascunho);
        QFETCH(QString, fonte);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) não está instalado");
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        // Draft mode is read from the session config when printing, so it is set before `executa`
        // runs.
        sessao().config.Draft = rascunho;
        auto p = preparado();
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = banco.pasta() + QStringLiteral("impresso.pdf");
        impressora.setOutputFileName(pdf);
        ImpressaoRelatorio::executa(p, false, nullptr, &impressora);
        const QString texto = textoDoPdf(pdf);
        QCOMPARE(texto.count(QStringLiteral("Ana Souza")), 1);
        QCOMPARE(texto.count(QStringLiteral("Yara Neves")), 1);
        // One form feed per page shows the printer got every page, and each name once shows no
        // page was printed twice.
        QCOMPARE(texto.count(QLatin1Char('\f')), p->numeroPaginas());
        QProcess fontes;
        fontes.start(QStringLiteral("pdffonts"), {pdf});
        fontes.waitForFinished(60000);
        // pdffonts lists the fonts embedded in the PDF: the drawn page uses LiberationSans and the
        // draft text filter LiberationMono.
        QVERIFY(QString::fromUtf8(fontes.readAllStandardOutput()).contains(fonte));
    }
};

COLMEIA_TESTE(TesteVisualizacao)
#include "TesteVisualizacao.moc"
