/*
 * Paints one prepared page by drawing its display-list items in list order, so earlier items such
 * as the background image lie beneath later ones. Text, images, barcodes and rich text each take
 * their own path, while lines and shapes share one pen and brush setup. Fonts are resolved per
 * index on first use and kept for this painter's device, and the last font and colour set are
 * remembered so consecutive text items skip repeated painter changes. Items that clip or transform
 * save and restore the painter around their drawing.
 */
#include "PintorPagina.h"

#include "BarrasCodigo.h"
#include "Medidor.h"
#include "RelatorioPreparado.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>

// One empty slot per font of the prepared report; each is filled on first use.
PintorPagina::PintorPagina(QPainter& p, const RelatorioPreparado& r) : p_(p), r_(r), fontes_(r.numeroFontes()) {}

const PintorPagina::Fonte& PintorPagina::fonte(int indice) {
    // Out-of-range indices fall back to font 0, and an empty list gets one default slot, so index
    // 0 is always valid.
    if (indice < 0 || indice >= fontes_.size())
        indice = 0;
    if (fontes_.isEmpty())
        fontes_.resize(1);
    Fonte& f = fontes_[indice];
    if (!f.pronta) {
        // A font that comes out at its point size in report pixels whatever the device's resolution,
        // since the painter is already scaled from report pixels to the device.
        f.fonte = r_.numeroFontes() > indice ? r_.qfont(indice) : QFont();
        const int dpi = p_.device() ? p_.device()->logicalDpiY() : 96;
        const double pontos = r_.numeroFontes() > indice ? r_.fonte(indice).tamanho : 10;
        // Example: 10 pt on a 300 dpi device becomes 3.2 pt, which covers as many device pixels as
        // 10 pt at 96 dpi.
        f.fonte.setPointSizeF(pontos * 96.0 / (dpi > 0 ? dpi : 96));
        const QFontMetricsF fm(f.fonte, p_.device());
        f.ascendente = fm.ascent();
        f.altura = fm.height();
        f.pronta = true;
    }
    return f;
}

void PintorPagina::texto(const PaginaRelatorio& pg, const ItemPagina& i) {
    const Fonte& f = fonte(i.fonte);
    // Font and pen change only when this item differs from the last one drawn; fonteAtual_ starts
    // at -1, so the first text always sets its font.
    if (fonteAtual_ != i.fonte) {
        p_.setFont(f.fonte);
        fonteAtual_ = i.fonte;
    }
    if (corAtual_ != i.cor) {
        p_.setPen(QColor::fromRgba(i.cor));
        corAtual_ = i.cor;
    }
    double dx = i.deslocamento;
    QString t;
    // This text is produced at paint time by r_.textoItem, so alignment is redone from its
    // measured width: alinhamento 0 left, 2 right, otherwise centred. A 100 px box with 60 px of
    // text gives dx 40 right or 20 centred.
    if (i.flags & FlagItem::TotalPaginas) {
        t = r_.textoItem(i, pg);
        const double folga = i.w - QFontMetricsF(f.fonte, p_.device()).horizontalAdvance(t);
        dx = i.alinhamento == 0 ? 0 : i.alinhamento == 2 ? folga : folga / 2;
    }
    const QString& texto = (i.flags & FlagItem::TotalPaginas) ? t : i.texto;
    const bool recorta = i.flags & FlagItem::Recorta;
    // A rotated text turns about the item's top-left and ignores dx; drawText takes the baseline,
    // hence the ascent added below the top.
    if (recorta || i.angulo) {
        p_.save();
        if (recorta)
            p_.setClipRect(i.caixa(), Qt::IntersectClip);
        if (i.angulo) {
            p_.translate(i.x, i.y);
            p_.rotate(-i.angulo);
            p_.drawText(QPointF(0, f.ascendente), texto);
        } else {
            p_.drawText(QPointF(i.x + dx, i.y + f.ascendente), texto);
        }
        p_.restore();
        return;
    }
    p_.drawText(QPointF(i.x + dx, i.y + f.ascendente), texto);
}

void PintorPagina::barras(const ItemPagina& i) {
    // The symbology is clamped to the known range and the legend mode to at most 3. A legend
    // reserves one font line under the bars, whose coordinates, given as fractions of the area,
    // are scaled into it.
    const Simbologia s = Simbologia(std::clamp(int(i.recurso), 0, int(Simbologia::QRCode)));
    const QString legenda = BarrasCodigo::legenda(LegendaBarras(std::min<int>(i.extra, 3)), s, i.texto);
    QRectF area = i.caixa();
    const Fonte& f = fonte(i.fonte);
    if (!legenda.isEmpty())
        area.setHeight(std::max(0.0, area.height() - f.altura));
    const BarrasCodigo b = BarrasCodigo::codifica(s, i.texto);
    p_.save();
    if (b.valido()) {
        p_.setPen(Qt::NoPen);
        p_.setBrush(Qt::black);
        for (const QRectF& q : b.barras)
            p_.drawRect(QRectF(area.x() + q.x() * area.width(), area.y() + q.y() * area.height(), q.width() * area.width(),
                               q.height() * area.height()));
    } else {
        // Data the symbology cannot carry: a frame, so the place shows on the page.
        p_.setPen(QPen(Qt::red, 0.5));
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(area);
    }
    if (!legenda.isEmpty()) {
        p_.setFont(f.fonte);
        p_.setPen(Qt::black);
        const double tw = QFontMetricsF(f.fonte, p_.device()).horizontalAdvance(legenda);
        p_.drawText(QPointF(i.x + (i.w - tw) / 2, area.bottom() + f.ascendente), legenda);
    }
    p_.restore();
}

void PintorPagina::desenhaItem(const PaginaRelatorio& pg, const ItemPagina& i) {
    QPainter& p = p_;
    const RelatorioPreparado& r = r_;
    switch (i.tipo) {
    case TipoItem::Texto:
        texto(pg, i);
        return;
    case TipoItem::Imagem: {
        const QImage img = r.imagem(i.recurso);
        if (img.isNull())
            return;
        p.save();
        if (i.flags & FlagItem::Recorta)
            p.setClipRect(i.caixa(), Qt::IntersectClip);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(i.caixa(), img);
        p.restore();
        return;
    }
    case TipoItem::CodigoBarras:
        barras(i);
        // The caches are reset, so the next text item sets its font and pen again.
        fonteAtual_ = -1;
        corAtual_ = 0;
        return;
    case TipoItem::TextoRico: {
        QTextDocument doc;
        Medidor medidor;
        // Laid out against the Medidor's paint device, so wrapping does not depend on the output
        // device.
        doc.documentLayout()->setPaintDevice(medidor.dispositivo());
        doc.setDocumentMargin(0);
        doc.setDefaultFont(r.qfont(i.fonte));
        doc.setHtml(i.texto);
        doc.setTextWidth(i.w);
        p.save();
        p.setClipRect(i.caixa(), Qt::IntersectClip);
        // Shifting up by deslocamento and clipping to that slice shows the part of the document
        // below what a previous page printed, as set by Paginador::corta.
        p.translate(i.x, i.y - i.deslocamento);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = QRectF(0, i.deslocamento, i.w, i.h);
        doc.documentLayout()->draw(&p, ctx);
        p.restore();
        return;
    }
    default:
        break;
    }
    p.save();
    QPen caneta(QColor::fromRgba(i.cor), i.espessura);
    caneta.setJoinStyle(Qt::MiterJoin);
    // SemContorno drops the outline and Preenche fills with the item's background colour; miter
    // joins keep corners sharp.
    p.setPen(i.flags & FlagItem::SemContorno ? QPen(Qt::NoPen) : caneta);
    p.setBrush(i.flags & FlagItem::Preenche ? QBrush(QColor::fromRgba(i.fundo)) : QBrush(Qt::NoBrush));
    const QRectF c = i.caixa();
    switch (i.tipo) {
    case TipoItem::Linha:
        // w and h may be negative, so a line can run up or left from (x, y).
        p.drawLine(QPointF(i.x, i.y), QPointF(i.x + i.w, i.y + i.h));
        break;
    case TipoItem::Retangulo:
        p.drawRect(c);
        break;
    case TipoItem::Elipse:
        p.drawEllipse(c);
        break;
    case TipoItem::Triangulo:
        p.drawPolygon(QPolygonF({QPointF(c.center().x(), c.top()), c.bottomRight(), c.bottomLeft()}));
        break;
    case TipoItem::Seta: {
        const double x = c.x(), y = c.y(), w = c.width(), h = c.height();
        // Shaft from 30% to 70% of the height, head starting at 60% of the width.
        p.drawPolygon(QPolygonF({QPointF(x, y + h * 0.3), QPointF(x + w * 0.6, y + h * 0.3), QPointF(x + w * 0.6, y),
                                 QPointF(x + w, y + h / 2), QPointF(x + w * 0.6, y + h), QPointF(x + w * 0.6, y + h * 0.7),
                                 QPointF(x, y + h * 0.7)}));
        break;
    }
    default:
        break;
    }
    p.restore();
}

void PintorPagina::desenha(const PaginaRelatorio& pagina) {
    for (const ItemPagina& i : pagina.itens)
        desenhaItem(pagina, i);
}
