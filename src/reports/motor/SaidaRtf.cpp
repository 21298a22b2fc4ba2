#include "SaidaRtf.h"

#include "Erro.h"
#include "RelatorioPreparado.h"

#include <QBuffer>
#include <QHash>
#include <QSaveFile>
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

QByteArray SaidaRtf::gera(const RelatorioPreparado& r, int primeira, int ultima) {
    QByteArray corpo;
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
    auto fonte = [&](int f) {
        const QString n = r.fonte(f).nome;
        if (!indiceNome.contains(n)) {
            indiceNome.insert(n, nomesFontes.size());
            nomesFontes << n;
        }
        return indiceNome.value(n);
    };
    const int fim = ultima <= 0 ? r.numeroPaginas() : std::min(ultima, r.numeroPaginas());
    for (int n = std::max(1, primeira); n <= fim; ++n) {
        const PaginaRelatorio p = r.pagina(n - 1);
        if (n > std::max(1, primeira))
            corpo += "\\sect";
        corpo += "\\sectd\\pgwsxn" + QByteArray::number(tw(p.largura)) + "\\pghsxn" + QByteArray::number(tw(p.altura)) +
                 "\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0\n";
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
                if (i.alinhamento == 0 && !(i.flags & FlagItem::TotalPaginas))
                    caixa.x += i.deslocamento;
                corpo += moldura(caixa, i.h) + alinha + "\\f" + QByteArray::number(fonte(i.fonte)) + "\\fs" +
                         QByteArray::number(int(std::lround(f.tamanho * 2))) + (f.negrito ? "\\b" : "") +
                         (f.italico ? "\\i" : "") + (f.sublinhado ? "\\ul" : "") + "\\cf" + QByteArray::number(cor(i.cor)) + ' ' +
                         escapa(r.textoItem(i, p)) + "\\par}\n";
                break;
            }
            case TipoItem::TextoRico: {
                QTextDocument d;
                d.setHtml(i.texto);
                QByteArray texto;
                for (const QString& l : d.toPlainText().split(QLatin1Char('\n')))
                    texto += escapa(l) + "\\line ";
                corpo += moldura(i, i.h) + "\\f" + QByteArray::number(fonte(i.fonte)) + ' ' + texto + "\\par}\n";
                break;
            }
            case TipoItem::CodigoBarras:
                corpo += moldura(i, i.h) + "\\qc " + escapa(i.texto) + "\\par}\n";
                break;
            case TipoItem::Imagem: {
                QByteArray dados = r.bytesImagem(i.recurso);
                QByteArray tipo = "\\jpegblip";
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
                const QByteArray forma = i.tipo == TipoItem::Linha ? "\\dpline" : i.tipo == TipoItem::Elipse ? "\\dpellipse" : "\\dprect";
                QByteArray d = "{\\*\\do\\dobxpage\\dobypage\\dodhgt0" + forma;
                if (i.tipo == TipoItem::Linha)
                    d += "\\dpptx0\\dppty0\\dpptx" + QByteArray::number(tw(i.w)) + "\\dppty" + QByteArray::number(tw(i.h));
                d += "\\dpx" + QByteArray::number(tw(std::min(i.x, i.x + i.w))) + "\\dpy" + QByteArray::number(tw(std::min(i.y, i.y + i.h))) +
                     "\\dpxsize" + QByteArray::number(tw(std::abs(i.w))) + "\\dpysize" + QByteArray::number(tw(std::abs(i.h)));
                d += (i.flags & FlagItem::SemContorno) ? QByteArray("\\dplinehollow")
                                                       : "\\dplinew" + QByteArray::number(tw(i.espessura)) + "\\dplinecor" +
                                                             QByteArray::number(qRed(i.cor)) + "\\dplinecog" + QByteArray::number(qGreen(i.cor)) +
                                                             "\\dplinecob" + QByteArray::number(qBlue(i.cor));
                if (i.flags & FlagItem::Preenche)
                    d += "\\dpfillpat1\\dpfillbgcr" + QByteArray::number(qRed(i.fundo)) + "\\dpfillbgcg" +
                         QByteArray::number(qGreen(i.fundo)) + "\\dpfillbgcb" + QByteArray::number(qBlue(i.fundo)) +
                         "\\dpfillfgcr" + QByteArray::number(qRed(i.fundo)) + "\\dpfillfgcg" + QByteArray::number(qGreen(i.fundo)) +
                         "\\dpfillfgcb" + QByteArray::number(qBlue(i.fundo));
                corpo += d + "}\n";
                break;
            }
            }
        }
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
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString()));
    f.write(gera(r, primeira, ultima));
    if (!f.commit())
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString()));
}
