#include "PintorPagina.h"

#include "BarrasCodigo.h"
#include "Medidor.h"
#include "RelatorioPreparado.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>

namespace {

// A font that comes out at its point size in report pixels whatever the device's resolution,
// since the painter is already scaled from report pixels to the device.
QFont fonteNoDispositivo(const RelatorioPreparado& r, int indice, const QPainter& p) {
    QFont f = r.qfont(indice);
    const int dpi = p.device() ? p.device()->logicalDpiY() : 96;
    f.setPointSizeF(r.fonte(indice).tamanho * 96.0 / (dpi > 0 ? dpi : 96));
    return f;
}

void desenhaTexto(QPainter& p, const RelatorioPreparado& r, const PaginaRelatorio& pg, const ItemPagina& i) {
    const QFont f = fonteNoDispositivo(r, i.fonte, p);
    p.setFont(f);
    p.setPen(QColor::fromRgba(i.cor));
    const QFontMetricsF fm(f, p.device());
    QString texto = r.textoItem(i, pg);
    double dx = i.deslocamento;
    if (i.flags & FlagItem::TotalPaginas) {
        const double folga = i.w - fm.horizontalAdvance(texto);
        dx = i.alinhamento == 0 ? 0 : i.alinhamento == 2 ? folga : folga / 2;
    }
    const bool recorta = i.flags & FlagItem::Recorta;
    if (recorta || i.angulo) {
        p.save();
        if (recorta)
            p.setClipRect(i.caixa(), Qt::IntersectClip);
        if (i.angulo) {
            p.translate(i.x, i.y);
            p.rotate(-i.angulo);
            p.drawText(QPointF(0, fm.ascent()), texto);
        } else {
            p.drawText(QPointF(i.x + dx, i.y + fm.ascent()), texto);
        }
        p.restore();
        return;
    }
    p.drawText(QPointF(i.x + dx, i.y + fm.ascent()), texto);
}

void desenhaBarras(QPainter& p, const RelatorioPreparado& r, const ItemPagina& i) {
    const Simbologia s = Simbologia(std::clamp(int(i.recurso), 0, 5));
    const QString legenda = BarrasCodigo::legenda(LegendaBarras(std::min<int>(i.extra, 3)), s, i.texto);
    QRectF area = i.caixa();
    QFont f = fonteNoDispositivo(r, i.fonte, p);
    const QFontMetricsF fm(f, p.device());
    if (!legenda.isEmpty())
        area.setHeight(std::max(0.0, area.height() - fm.height()));
    const BarrasCodigo b = BarrasCodigo::codifica(s, i.texto);
    p.save();
    if (b.valido()) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        for (const QRectF& q : b.barras)
            p.drawRect(QRectF(area.x() + q.x() * area.width(), area.y() + q.y() * area.height(), q.width() * area.width(),
                              q.height() * area.height()));
    } else {
        // Data the symbology cannot carry: a frame, so the place shows on the page.
        p.setPen(QPen(Qt::red, 0.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(area);
    }
    if (!legenda.isEmpty()) {
        p.setFont(f);
        p.setPen(Qt::black);
        const double tw = fm.horizontalAdvance(legenda);
        p.drawText(QPointF(i.x + (i.w - tw) / 2, area.bottom() + fm.ascent()), legenda);
    }
    p.restore();
}

} // namespace

void PintorPagina::desenhaItem(QPainter& p, const RelatorioPreparado& r, const PaginaRelatorio& pg, const ItemPagina& i) {
    switch (i.tipo) {
    case TipoItem::Texto:
        desenhaTexto(p, r, pg, i);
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
        desenhaBarras(p, r, i);
        return;
    case TipoItem::TextoRico: {
        QTextDocument doc;
        Medidor medidor;
        doc.documentLayout()->setPaintDevice(medidor.dispositivo());
        doc.setDocumentMargin(0);
        doc.setDefaultFont(r.qfont(i.fonte));
        doc.setHtml(i.texto);
        doc.setTextWidth(i.w);
        p.save();
        p.setClipRect(i.caixa(), Qt::IntersectClip);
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
    p.setPen(i.flags & FlagItem::SemContorno ? QPen(Qt::NoPen) : caneta);
    p.setBrush(i.flags & FlagItem::Preenche ? QBrush(QColor::fromRgba(i.fundo)) : QBrush(Qt::NoBrush));
    const QRectF c = i.caixa();
    switch (i.tipo) {
    case TipoItem::Linha:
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

void PintorPagina::desenha(QPainter& p, const RelatorioPreparado& r, const PaginaRelatorio& pagina) {
    for (const ItemPagina& i : pagina.itens)
        desenhaItem(p, r, pagina, i);
}
