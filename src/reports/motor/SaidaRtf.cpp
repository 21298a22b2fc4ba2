/*
 * Writes report pages as one RTF document, each page its own section of the paper's size with zero
 * margins. Texts, rich texts, barcodes and pictures go into frames placed absolutely on the page,
 * and lines and shapes become drawing objects. The font and colour tables are filled while the
 * body is built, so the header is put together last and placed before the body.
 */
#include "SaidaRtf.h"
#include "Funcoes.h"

#include "Erro.h"
#include "RelatorioPreparado.h"

#include <QBuffer>
#include <QHash>
#include <QTextDocument>
#include <cmath>

namespace {

// One report pixel is 15 twips (1/96 inch).
int tw(double px) { return int(std::lround(px * 15)); }

QByteArray escapa(const QString& t) {
    QByteArray r;
    for (QChar c : t) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            r += '\\';
            r += char(u);
        } else if (c == QLatin1Char('\t')) {
            r += "\\tab ";
        } else if (u < 0x80) {
            r += char(u);
        } else {
            r += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return r;
}

QByteArray hex(const QByteArray& b) { return b.toHex(); }

} // namespace

// Builds the body first, then the font and colour tables that the body's \f and \cf numbers point
// into.
QByteArray SaidaRtf::gera(const RelatorioPreparado& r, int primeira, int ultima) {
    QByteArray corpo;
    // Entry 0 is black. The lambda returns index + 1 because the colour table opens with an empty
    // entry (\cf0 is the default colour). Alpha is forced to opaque, so colours differing only in
    // alpha share one entry.
    QList<QRgb> cores{0xff000000};
    auto cor = [&](QRgb c) {
        int i = cores.indexOf(c | 0xff000000);
        if (i < 0) {
            cores.append(c | 0xff000000);
            i = cores.size() - 1;
        }
        return i + 1;
    };
    QStringList nomesFontes;
    QHash<QString, int> indiceNome;
    // Font entries are kept per name only: report fonts with the same name share one \f number,
    // and size, bold, italic and underline are set on each text instead.
    auto fonte = [&](int f) {
        const QString n = r.fonte(f).nome;
        if (!indiceNome.contains(n)) {
            indiceNome.insert(n, nomesFontes.size());
            nomesFontes << n;
        }
        return indiceNome.value(n);
    };
    const int fim = ultima <= 0 ? r.numeroPaginas() : std::min(ultima, r.numeroPaginas());
    int ordemForma = 0;
    for (int n = std::max(1, primeira); n <= fim; ++n) {
        const PaginaRelatorio p = r.pagina(n - 1);
        // Every page after the first starts a new section; the first uses the document's opening
        // section.
        if (n > std::max(1, primeira))
            corpo += "\\sect";
        // Page size is in twips, e.g. a 794 px wide page gives \pgwsxn11910.
        corpo += "\\sectd\\pgwsxn" + QByteArray::number(tw(p.largura)) + "\\pghsxn" + QByteArray::number(tw(p.altura)) +
                 "\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0\n";
        // A frame positioned from the page's corner. It is 1 px wider than the item, and the
        // negative \absh fixes the height exactly; both sizes are at least 1 twip.
        auto moldura = [&](const ItemPagina& i, double h) {
            return "{\\pard\\plain\\pvpg\\phpg\\posx" + QByteArray::number(tw(i.x)) + "\\posy" + QByteArray::number(tw(i.y)) +
                   "\\absw" + QByteArray::number(std::max(1, tw(i.w + 1))) + "\\absh-" + QByteArray::number(std::max(1, tw(h))) +
                   "\\nowrap ";
        };
        for (const ItemPagina& i : p.itens) {
            switch (i.tipo) {
            case TipoItem::Texto: {
                const FonteRelatorio& f = r.fonte(i.fonte);
                QByteArray alinha = i.alinhamento == 2 ? "\\qr" : i.alinhamento == 1 ? "\\qc" : "\\ql";
                ItemPagina caixa = i;
                // Left-aligned texts are shifted by their offset unless they carry the page-total
                // flag, the same rule the text and spreadsheet outputs use.
                if (i.alinhamento == 0 && !(i.flags & FlagItem::TotalPaginas))
                    caixa.x += i.deslocamento;
                // Room to spare, on the side away from the alignment: a word processor measures a
                // little wider and would wrap a frame of the exact width.
                if (!(i.flags & FlagItem::Recorta)) {
                    // With 40 px of spare room, a right-aligned frame moves 40 px left and a
                    // centred one 20 px, so the aligned edge or centre stays where it was.
                    const float folga = 40;
                    caixa.w += folga;
                    if (i.alinhamento == 2) caixa.x -= folga;
                    else if (i.alinhamento == 1) caixa.x -= folga / 2;
                }
                // \fs counts half points, e.g. tamanho 10 gives \fs20.
                corpo += moldura(caixa, i.h) + alinha + "\\f" + QByteArray::number(fonte(i.fonte)) + "\\fs" +
                         QByteArray::number(int(std::lround(f.tamanho * 2))) + (f.negrito ? "\\b" : "") +
                         (f.italico ? "\\i" : "") + (f.sublinhado ? "\\ul" : "") + "\\cf" + QByteArray::number(cor(i.cor)) + ' ' +
                         escapa(r.textoItem(i, p)) + "\\par}\n";
                break;
            }
            // Rich text keeps only its plain lines, each ended by \line, in the item's font with
            // default size and style.
            case TipoItem::TextoRico: {
                QTextDocument d;
                d.setHtml(i.texto);
                QByteArray texto;
                for (const QString& l : d.toPlainText().split(QLatin1Char('\n')))
                    texto += escapa(l) + "\\line ";
                corpo += moldura(i, i.h) + "\\f" + QByteArray::number(fonte(i.fonte)) + ' ' + texto + "\\par}\n";
                break;
            }
            // A barcode is written as its text, centred in the frame; no bars are drawn.
            case TipoItem::CodigoBarras:
                corpo += moldura(i, i.h) + "\\qc " + escapa(i.texto) + "\\par}\n";
                break;
            case TipoItem::Imagem: {
                QByteArray dados = r.bytesImagem(i.recurso);
                QByteArray tipo = "\\jpegblip";
                // JPEG data is embedded as it is; anything else is decoded and saved again as PNG
                // so that it can go in as \pngblip.
                if (!dados.startsWith("\xff\xd8")) {
                    QBuffer b;
                    b.open(QIODevice::WriteOnly);
                    r.imagem(i.recurso).save(&b, "PNG");
                    dados = b.data();
                    tipo = "\\pngblip";
                }
                corpo += moldura(i, i.h) + "{\\pict" + tipo + "\\picwgoal" + QByteArray::number(tw(i.w)) + "\\pichgoal" +
                         QByteArray::number(tw(i.h)) + '\n' + hex(dados) + "}\\par}\n";
                break;
            }
            case TipoItem::Linha:
            case TipoItem::Retangulo:
            case TipoItem::Elipse:
            case TipoItem::Triangulo:
            case TipoItem::Seta: {
                // Word 97 shapes, placed on the page: 1 rectangle, 3 ellipse, 5 triangle, 13 arrow, 20 line.
                const int forma = i.tipo == TipoItem::Linha ? 20 : i.tipo == TipoItem::Elipse ? 3
                                : i.tipo == TipoItem::Triangulo ? 5 : i.tipo == TipoItem::Seta ? 13 : 1;
                // Shape colours are one number, red + green×256 + blue×65536; e.g. pure blue gives
                // 16711680.
                auto bgr = [](QRgb c) { return QByteArray::number(qRed(c) + qGreen(c) * 256 + qBlue(c) * 65536); };
                auto sp = [](const char* nome, const QByteArray& v) { return "{\\sp{\\sn " + QByteArray(nome) + "}{\\sv " + v + "}}"; };
                // Items with a negative width or height are normalised to a box with left < right
                // and top < bottom. The z order keeps counting across pages, so each shape lies
                // above the ones before it.
                QByteArray d = "{\\shp{\\*\\shpinst\\shpleft" + QByteArray::number(tw(std::min(i.x, i.x + i.w))) + "\\shptop" +
                               QByteArray::number(tw(std::min(i.y, i.y + i.h))) + "\\shpright" + QByteArray::number(tw(std::max(i.x, i.x + i.w))) +
                               "\\shpbottom" + QByteArray::number(tw(std::max(i.y, i.y + i.h))) +
                               "\\shpfhdr0\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt1\\shpz" +
                               QByteArray::number(++ordemForma) + sp("shapeType", QByteArray::number(forma));
                // Once the box is normalised, a line whose width and height have opposite signs
                // runs along the other diagonal, so it is flipped vertically.
                if (i.tipo == TipoItem::Linha && (i.w < 0) != (i.h < 0))
                    d += sp("fFlipV", "1");
                d += sp("fFilled", (i.flags & FlagItem::Preenche) ? "1" : "0");
                if (i.flags & FlagItem::Preenche)
                    d += sp("fillColor", bgr(i.fundo));
                d += sp("fLine", (i.flags & FlagItem::SemContorno) ? "0" : "1");
                // The pixel thickness becomes EMU, 9525 per pixel at 96 dpi; e.g. 2 px gives
                // 19050.
                d += sp("lineColor", bgr(i.cor)) + sp("lineWidth", QByteArray::number(qRound(i.espessura * 9525)));
                corpo += d + "}}\n";
                break;
            }
            }
        }
        // Every section, even one with no items, ends with an empty paragraph after its frames and
        // shapes.
        corpo += "{\\pard\\plain\\par}\n";
    }
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl";
    for (int i = 0; i < nomesFontes.size(); ++i)
        rtf += "{\\f" + QByteArray::number(i) + "\\fnil " + escapa(nomesFontes[i]) + ";}";
    rtf += "}\n{\\colortbl;";
    for (QRgb c : cores)
        rtf += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue" + QByteArray::number(qBlue(c)) + ';';
    rtf += "}\n{\\*\\generator COLMEIA;}\n";
    return rtf + corpo + "}\n";
}

void SaidaRtf::grava(const RelatorioPreparado& r, const QString& arquivo, int primeira, int ultima) {
    GravaArquivo(arquivo, gera(r, primeira, ultima));
}
