/*
 * Turns a range of prepared pages into one standalone HTML file. Each page becomes a positioned
 * div, and each item becomes an absolutely positioned element inside it, in report pixels. Fonts
 * become f<index> CSS classes. Pictures used on the chosen pages become i<index> classes with the
 * bytes embedded as base64, so the file needs nothing beside it.
 */
#include "SaidaHtml.h"
#include "Funcoes.h"

#include "BarrasCodigo.h"
#include "Erro.h"
#include "RelatorioPreparado.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QSet>

namespace {

// Always one decimal, unlike the prepared report's text form: 12 gives "12.0".
QString n(double v) { return QString::number(v, 'f', 1); }
QString cor(QRgb c) { return QStringLiteral("#%1").arg(c & 0xffffff, 6, 16, QLatin1Char('0')); }
QString caixa(const ItemPagina& i) {
    return QStringLiteral("left:%1px;top:%2px;width:%3px;height:%4px").arg(n(i.x), n(i.y), n(i.w), n(i.h));
}

QString svgForma(const ItemPagina& i) {
    const QString contorno = (i.flags & FlagItem::SemContorno) ? QStringLiteral("none") : cor(i.cor);
    const QString fundo = (i.flags & FlagItem::Preenche) ? cor(i.fundo) : QStringLiteral("none");
    // Width and height are raised to at least 1 so that the viewBox is never empty.
    const double w = std::max(1.0f, i.w), h = std::max(1.0f, i.h);
    QString pontos;
    if (i.tipo == TipoItem::Triangulo)
        pontos = QStringLiteral("%1,0 %2,%3 0,%3").arg(n(w / 2), n(w), n(h));
    else
        pontos = QStringLiteral("0,%1 %2,%1 %2,0 %3,%4 %2,%5 %2,%6 0,%6")
                     .arg(n(h * 0.3), n(w * 0.6), n(w), n(h / 2), n(h), n(h * 0.7));
    return QStringLiteral("<svg class=\"a\" style=\"%1\" viewBox=\"0 0 %2 %3\"><polygon points=\"%4\" fill=\"%5\" stroke=\"%6\"/></svg>\n")
        .arg(caixa(i), n(w), n(h), pontos, fundo, contorno);
}

} // namespace

QByteArray SaidaHtml::gera(const RelatorioPreparado& r, int primeira, int ultima) {
    QString corpo;
    QSet<int> imagensUsadas;
    // Pages are numbered from 1. ultima of zero or less means the last page, and both ends are
    // clamped. Example: on 5 pages, primeira 0 with ultima 9 gives pages 1 to 5.
    const int fim = ultima <= 0 ? r.numeroPaginas() : std::min(ultima, r.numeroPaginas());
    for (int pn = std::max(1, primeira); pn <= fim; ++pn) {
        const PaginaRelatorio p = r.pagina(pn - 1);
        corpo += QStringLiteral("<div class=\"pagina\" id=\"p%1\" style=\"width:%2px;height:%3px\">\n").arg(pn).arg(n(p.largura), n(p.altura));
        for (const ItemPagina& i : p.itens) {
            switch (i.tipo) {
            case TipoItem::Texto: {
                const QString texto = r.textoItem(i, p).toHtmlEscaped();
                // deslocamento is added to x except for page-total items, which get a full box
                // below instead.
                QString estilo = QStringLiteral("left:%1px;top:%2px").arg(n(i.x + ((i.flags & FlagItem::TotalPaginas) ? 0 : i.deslocamento)), n(i.y));
                // A pure black RGB adds no colour, leaving the colour set by the font class.
                if ((i.cor & 0xffffff) != 0)
                    estilo += QStringLiteral(";color:") + cor(i.cor);
                if (i.angulo)
                    estilo += QStringLiteral(";transform-origin:0 0;transform:rotate(%1deg)").arg(-i.angulo);
                // The filled-in count can be longer or shorter than the stored text, so the item
                // is laid out in its whole box with its alignment: 2 right, 1 centre, anything
                // else left. This replaces the colour and rotation set above.
                if (i.flags & FlagItem::TotalPaginas) {
                    estilo = caixa(i) + QStringLiteral(";text-align:") +
                             (i.alinhamento == 2 ? QStringLiteral("right") : i.alinhamento == 1 ? QStringLiteral("center") : QStringLiteral("left"));
                }
                if (i.flags & FlagItem::Recorta)
                    corpo += QStringLiteral("<div class=\"a\" style=\"%1;overflow:hidden\"><span class=\"t f%2\" style=\"left:%3px;top:0\">%4</span></div>\n")
                                 .arg(caixa(i)).arg(i.fonte).arg(n(i.deslocamento), texto);
                else
                    corpo += QStringLiteral("<span class=\"t f%1\" style=\"%2\">%3</span>\n").arg(i.fonte).arg(estilo, texto);
                break;
            }
            case TipoItem::TextoRico: {
                static const QRegularExpression corpoHtml(QStringLiteral("<body[^>]*>(.*)</body>"), QRegularExpression::DotMatchesEverythingOption);
                // When the markup is a full HTML document, only what lies inside its body element
                // is kept. Plain text is escaped instead.
                const auto m = corpoHtml.match(i.texto);
                // The negative top margin moves the content up by deslocamento inside a clipping
                // box, so only the part from that offset on shows.
                corpo += QStringLiteral("<div class=\"a f%1\" style=\"%2;overflow:hidden\"><div style=\"margin-top:-%3px\">%4</div></div>\n")
                             .arg(i.fonte).arg(caixa(i), n(i.deslocamento), m.hasMatch() ? m.captured(1) : i.texto.toHtmlEscaped());
                break;
            }
            case TipoItem::Imagem:
                // The set makes each used picture's CSS class be emitted once, however many items
                // show it.
                imagensUsadas.insert(i.recurso);
                corpo += QStringLiteral("<div class=\"a i%1\" style=\"%2\"></div>\n").arg(i.recurso).arg(caixa(i));
                break;
            case TipoItem::Linha: {
                // A line less than 0.01 px thick along one axis is drawn as a div with a single
                // border, and any other line as an SVG line.
                if (std::abs(i.h) < 0.01 || std::abs(i.w) < 0.01) {
                    const bool horizontal = std::abs(i.h) < 0.01;
                    corpo += QStringLiteral("<div class=\"a\" style=\"left:%1px;top:%2px;width:%3px;height:%4px;border-%5:%6px solid %7\"></div>\n")
                                 .arg(n(std::min(i.x, i.x + i.w)), n(std::min(i.y, i.y + i.h)), n(std::abs(i.w)), n(std::abs(i.h)),
                                      horizontal ? QStringLiteral("top") : QStringLiteral("left"), n(i.espessura), cor(i.cor));
                } else {
                    corpo += QStringLiteral("<svg class=\"a\" style=\"left:%1px;top:%2px;width:%3px;height:%4px\"><line x1=\"%5\" y1=\"%6\" x2=\"%7\" y2=\"%8\" stroke=\"%9\"/></svg>\n")
                                 .arg(n(std::min(i.x, i.x + i.w)), n(std::min(i.y, i.y + i.h)), n(std::abs(i.w)), n(std::abs(i.h)),
                                      n(i.w < 0 ? -i.w : 0), n(i.h < 0 ? -i.h : 0), n(i.w < 0 ? 0 : i.w), n(i.h < 0 ? 0 : i.h))
                                 .arg(cor(i.cor));
                }
                break;
            }
            case TipoItem::Retangulo:
            case TipoItem::Elipse: {
                QString estilo = caixa(i);
                if (!(i.flags & FlagItem::SemContorno))
                    estilo += QStringLiteral(";border:%1px solid %2;box-sizing:border-box").arg(n(i.espessura), cor(i.cor));
                if (i.flags & FlagItem::Preenche)
                    estilo += QStringLiteral(";background:") + cor(i.fundo);
                if (i.tipo == TipoItem::Elipse)
                    estilo += QStringLiteral(";border-radius:50%");
                corpo += QStringLiteral("<div class=\"a\" style=\"%1\"></div>\n").arg(estilo);
                break;
            }
            case TipoItem::Triangulo:
            case TipoItem::Seta:
                corpo += svgForma(i);
                break;
            case TipoItem::CodigoBarras: {
                // For barcodes, recurso holds the symbology and extra the legend kind, both
                // clamped into range.
                const Simbologia s = Simbologia(std::clamp(int(i.recurso), 0, int(Simbologia::QRCode)));
                const BarrasCodigo b = BarrasCodigo::codifica(s, i.texto);
                const QString legenda = BarrasCodigo::legenda(LegendaBarras(std::min<int>(i.extra, 3)), s, i.texto);
                // A legend takes 14 px at the bottom, leaving the rest for the bars. The height is
                // never below zero.
                const double alturaBarras = legenda.isEmpty() ? i.h : std::max(0.0, i.h - 14.0);
                QString rects;
                for (const QRectF& q : b.barras)
                    rects += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"/>")
                                 .arg(n(q.x() * i.w), n(q.y() * alturaBarras), QString::number(q.width() * i.w, 'f', 2), n(q.height() * alturaBarras));
                if (!legenda.isEmpty())
                    rects += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\" font-size=\"12\">%3</text>")
                                 .arg(n(i.w / 2), n(i.h - 2), legenda.toHtmlEscaped());
                corpo += QStringLiteral("<svg class=\"a\" style=\"%1\">%2</svg>\n").arg(caixa(i), rects);
                break;
            }
            }
        }
        corpo += QStringLiteral("</div>\n");
    }
    QString css = QStringLiteral(
        "body{background:#808080;margin:0;padding:8px 0}\n"
        ".pagina{position:relative;background:#fff;margin:8px auto;overflow:hidden;box-shadow:0 0 6px #333}\n"
        ".a,.t{position:absolute}\n.t{white-space:pre;line-height:1.15}\n");
    for (int f = 0; f < r.numeroFontes(); ++f) {
        const FonteRelatorio& fo = r.fonte(f);
        css += QStringLiteral(".f%1{font-family:\"%2\";font-size:%3pt;font-weight:%4;font-style:%5;text-decoration:%6;color:%7}\n")
                   .arg(f).arg(fo.nome, n(fo.tamanho), fo.negrito ? QStringLiteral("bold") : QStringLiteral("normal"),
                               fo.italico ? QStringLiteral("italic") : QStringLiteral("normal"),
                               fo.sublinhado ? QStringLiteral("underline") : QStringLiteral("none"), cor(fo.cor));
    }
    for (int i : std::as_const(imagensUsadas)) {
        QByteArray dados = r.bytesImagem(i);
        QString tipo = QStringLiteral("image/jpeg");
        // Pictures whose bytes start as a JPEG does are embedded unchanged. Any other format is
        // decoded and re-encoded as PNG.
        if (!dados.startsWith("\xff\xd8")) {
            QBuffer b;
            b.open(QIODevice::WriteOnly);
            r.imagem(i).save(&b, "PNG");
            dados = b.data();
            tipo = QStringLiteral("image/png");
        }
        css += QStringLiteral(".i%1{background:url(data:%2;base64,%3) 0 0/100% 100% no-repeat}\n").arg(i).arg(tipo, QString::fromLatin1(dados.toBase64()));
    }
    // The title is escaped, while css and corpo are inserted as built. The result is encoded as
    // UTF-8 to match the declared charset.
    const QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n<style>\n%2</style>\n</head>\n<body>\n%3</body>\n</html>\n")
                             .arg(r.titulo.toHtmlEscaped(), css, corpo);
    return html.toUtf8();
}

void SaidaHtml::grava(const RelatorioPreparado& r, const QString& arquivo, int primeira, int ultima) {
    GravaArquivo(arquivo, gera(r, primeira, ultima));
}
