/*
 * Sends a prepared report's pages to a QPrinter, either painted by PintorPagina or as fixed-pitch
 * text lines from SaidaTexto, and chooses between the two from the session's Draft setting. Both
 * ways share porPagina, which clamps the page range, sizes each sheet to its own page and opens
 * the painter on the first page. It then asks for a new sheet for each later page and scales
 * report pixels to printer dots. executa instead opens the preview dialog when asked, or prints on
 * the given printer or on a default high-resolution one.
 */
#include "ImpressaoRelatorio.h"

#include "Erro.h"
#include "PintorPagina.h"
#include "RelatorioPreparado.h"
#include "SaidaTexto.h"
#include "Sessao.h"
#include "TFrmVisualizaRelatorio.h"
#include "TiposRelatorio.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace {

// Calls desenho once per page in range. An ultima of 0 or less means the last page, and a primeira
// below 1 starts at 1: with 5 pages, primeira 0 and ultima 9 print pages 1 to 5. Throws Erro when
// the painter cannot start or a new sheet fails. An empty range never opens the painter.
template <class Desenho>
void porPagina(const RelatorioPreparado& r, QPrinter& impressora, int primeira, int ultima, Desenho desenho) {
    const int fim = ultima <= 0 ? r.numeroPaginas() : std::min(ultima, r.numeroPaginas());
    impressora.setFullPage(true);
    impressora.setDocName(r.titulo);
    QPainter p;
    for (int i = std::max(1, primeira); i <= fim; ++i) {
        const PaginaRelatorio pg = r.pagina(i - 1);
        impressora.setPageOrientation(QPageLayout::Portrait);
        // The size is set before begin or newPage so that each sheet takes its own page's size,
        // converted from report pixels to millimetres. Orientation stays portrait so that width
        // and height are used as they are.
        impressora.setPageSize(QPageSize(QSizeF(pxParaMm(pg.largura), pxParaMm(pg.altura)), QPageSize::Millimeter, QString(),
                                         QPageSize::ExactMatch));
        // The first page begins the painter; each later page asks for a new sheet instead.
        if (!p.isActive()) {
            if (!p.begin(&impressora))
                throw Erro(QStringLiteral("Não foi possível iniciar a impressão."));
        } else if (!impressora.newPage()) {
            throw Erro(QStringLiteral("Não foi possível passar para a próxima página da impressão."));
        }
        p.save();
        // Report pixels are 96 per inch, so this factor maps them to printer dots; a 1200 dpi
        // printer gives 12.5.
        const double escala = impressora.logicalDpiX() / 96.0;
        p.scale(escala, impressora.logicalDpiY() / 96.0);
        desenho(p, pg);
        p.restore();
    }
    if (p.isActive())
        p.end();
}

} // namespace

void ImpressaoRelatorio::imprime(const RelatorioPreparado& r, QPrinter& impressora, int primeira, int ultima) {
    std::unique_ptr<PintorPagina> pintor;
    // The painter is built on the first page, once p is active, and the same one is reused for
    // every later page.
    porPagina(r, impressora, primeira, ultima, [&](QPainter& p, const PaginaRelatorio& pg) {
        if (!pintor)
            pintor = std::make_unique<PintorPagina>(p, r);
        pintor->desenha(pg);
    });
}

void ImpressaoRelatorio::imprimeRascunho(const RelatorioPreparado& r, QPrinter& impressora, int primeira, int ultima) {
    porPagina(r, impressora, primeira, ultima, [&](QPainter& p, const PaginaRelatorio& pg) {
        // 12-point Courier: 10 characters per inch; one line every sixth of an inch.
        QFont f(QStringLiteral("Courier New"));
        f.setStyleHint(QFont::TypeWriter);
        // The painter is already scaled by dpi/96, so the point size is divided by that factor to
        // come out at 12 points on paper: at 1200 dpi, 0.96 pt times 12.5. max(1, ...) keeps a
        // zero dpi from dividing by zero.
        f.setPointSizeF(12.0 * 96.0 / std::max(1, p.device()->logicalDpiY()));
        p.setFont(f);
        p.setPen(Qt::black);
        // The ascent moves each baseline down so that the top of the first line sits at the page
        // top; lines are kAlturaLinha report pixels apart.
        const double ascendente = QFontMetricsF(f, p.device()).ascent();
        const QStringList linhas = SaidaTexto::linhas(r, pg);
        for (int i = 0; i < linhas.size(); ++i)
            p.drawText(QPointF(0, i * SaidaTexto::kAlturaLinha + ascendente), linhas[i]);
    });
}

void ImpressaoRelatorio::imprimeConforme(const RelatorioPreparado& r, QPrinter& impressora, int primeira, int ultima) {
    // The session's Draft setting alone decides between text output and painted pages.
    if (sessao().config.Draft)
        imprimeRascunho(r, impressora, primeira, ultima);
    else
        imprime(r, impressora, primeira, ultima);
}

// The preview dialog takes shared ownership of the report and runs modally; this returns once it
// closes.
void ImpressaoRelatorio::executa(std::shared_ptr<RelatorioPreparado> r, bool visualizar, QWidget* pai, QPrinter* impressora) {
    if (visualizar) {
        TFrmVisualizaRelatorio janela(std::move(r), pai);
        janela.exec();
        return;
    }
    if (impressora) {
        imprimeConforme(*r, *impressora);
        return;
    }
    // With no printer given, a high-resolution default QPrinter prints all pages.
    QPrinter padrao(QPrinter::HighResolution);
    imprimeConforme(*r, padrao);
}
