/*
 * A widget that paints one page of a prepared report through PintorPagina, scaled by its zoom and
 * the screen dpi. It sets its own size to exactly that drawn page so that a scroll area can scroll
 * it. Each setter resets whatever depends on it, resizes and repaints.
 */
#include "VisualizadorPagina.h"

#include "PintorPagina.h"
#include "RelatorioPreparado.h"

#include <QPainter>

VisualizadorPagina::VisualizadorPagina(QWidget* pai) : QWidget(pai) {
    // Every paint fills the whole widget white, so Qt does not need to clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VisualizadorPagina::defineRelatorio(const RelatorioPreparado* r) {
    relatorio_ = r;
    pagina_ = 0;
    destaque_ = {};
    ajustaTamanho();
    update();
}

// Out-of-range indices are ignored, and so is any call made before a report is set. Moving to
// another page drops the highlight.
void VisualizadorPagina::definePagina(int indice) {
    if (!relatorio_ || indice < 0 || indice >= relatorio_->numeroPaginas())
        return;
    pagina_ = indice;
    destaque_ = {};
    ajustaTamanho();
    update();
}

void VisualizadorPagina::defineZoom(double zoom) {
    // The zoom is held between 0.1 and 8, so the widget size stays bounded.
    zoom_ = std::clamp(zoom, 0.1, 8.0);
    ajustaTamanho();
    update();
}

void VisualizadorPagina::destaca(const QRectF& caixa) {
    destaque_ = caixa;
    update();
}

QSizeF VisualizadorPagina::tamanhoPagina() const {
    // With no report or no pages, the size is 794×1123 report pixels, roughly an A4 sheet at 96
    // per inch.
    if (!relatorio_ || relatorio_->numeroPaginas() == 0)
        return {794, 1123};
    const PaginaRelatorio p = relatorio_->pagina(pagina_);
    return {p.largura, p.altura};
}

void VisualizadorPagina::ajustaTamanho() {
    // Widget size is page size × zoom × screen dpi / 96. An A4 page at zoom 2 on a 96-dpi screen
    // comes to 1588×2246.
    const QSizeF s = tamanhoPagina() * zoom_ * logicalDpiX() / 96.0;
    setFixedSize(s.toSize());
}

void VisualizadorPagina::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!relatorio_ || relatorio_->numeroPaginas() == 0)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double escala = zoom_ * logicalDpiX() / 96.0;
    p.scale(escala, escala);
    PintorPagina(p, *relatorio_).desenha(relatorio_->pagina(pagina_));
    // The highlight is drawn over the page, in report pixels, one pixel larger than the box on
    // each side.
    if (!destaque_.isEmpty()) {
        p.setPen(QPen(QColor(255, 140, 0), 1.5));
        p.setBrush(QColor(255, 230, 0, 90));
        p.drawRect(destaque_.adjusted(-1, -1, 1, 1));
    }
}
