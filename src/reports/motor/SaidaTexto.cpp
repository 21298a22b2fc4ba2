/*
 * Renders report pages as fixed-pitch text for dot-matrix printing. linhas collects each text item
 * as a piece with a row centre and a character column, then sorts the pieces by height. It groups
 * pieces closer than 4 px into one printer line and writes them into a grid of strings. Horizontal
 * lines that have a free grid row become dashes. texto joins the pages and grava converts the
 * result to Latin-1.
 */
#include "SaidaTexto.h"
#include "Funcoes.h"

#include "Erro.h"
#include "RelatorioPreparado.h"

#include <QTextDocument>
#include <cmath>

namespace {

struct Trecho {
    double y = 0;     // centre of the text line
    int coluna = 0;
    QString texto;
};

} // namespace

QStringList SaidaTexto::linhas(const RelatorioPreparado& r, const PaginaRelatorio& p) {
    // Rounds a pixel position to a character column, e.g. x = 96 gives column 10.
    auto colunaDe = [](double x) { return int(std::lround(x / kLarguraCaractere)); };
    QList<Trecho> trechos;
    auto colocaTexto = [&](const ItemPagina& i, const QString& t) {
        int coluna;
        // A right-aligned text ends at the column of its right edge, e.g. right edge at 480 px
        // gives column 50, so "123" starts at 47. A centred text is centred on the column of its
        // middle. Clipped texts and left-aligned texts start at the left edge plus the offset.
        if (i.alinhamento == 2 && !(i.flags & FlagItem::Recorta))
            coluna = colunaDe(i.x + i.w) - int(t.size());
        else if (i.alinhamento == 1 && !(i.flags & FlagItem::Recorta))
            coluna = colunaDe(i.x + i.w / 2) - int(t.size()) / 2;
        else
            coluna = colunaDe(i.x + ((i.flags & FlagItem::TotalPaginas) ? 0 : i.deslocamento));
        const double y = i.y + i.h / 2;
        // Pieces whose centre lies outside the page height, or that start past column 10000, are
        // dropped; negative columns are clamped to 0.
        if (y < 0 || y > p.altura || coluna > 10000)
            return;  // off the page
        trechos.append({y, std::max(0, coluna), t});
    };
    for (const ItemPagina& i : p.itens) {
        switch (i.tipo) {
        case TipoItem::Texto:
            colocaTexto(i, r.textoItem(i, p));
            break;
        case TipoItem::CodigoBarras:
            colocaTexto(i, i.texto);
            break;
        case TipoItem::TextoRico: {
            QTextDocument d;
            d.setHtml(i.texto);
            const QStringList ls = d.toPlainText().split(QLatin1Char('\n'));
            // The offset in whole line heights says how many leading lines are skipped, and the
            // item's height says how many are shown, at least one; e.g. h = 40 shows 2 lines.
            const int pular = std::max(0, int(std::floor(i.deslocamento / kAlturaLinha)));
            const int cabem = std::max(1, int(std::floor(i.h / kAlturaLinha)));
            for (int k = 0; k < cabem && pular + k < ls.size(); ++k) {
                const double y = i.y + (k + 0.5) * kAlturaLinha;
                if (y >= 0 && y <= p.altura && i.x < 100000)
                    trechos.append({y, std::max(0, colunaDe(i.x)), ls[pular + k]});
            }
            break;
        }
        default:
            break;
        }
    }
    // The sort is stable, so pieces of equal height keep item order, and later items overwrite
    // earlier ones where they overlap on the grid.
    std::stable_sort(trechos.begin(), trechos.end(), [](const Trecho& a, const Trecho& b) { return a.y < b.y; });
    // Text lines keep their order and their place on the page as far as the printer's line pitch
    // allows: texts within a few pixels share a line, and consecutive lines stay consecutive.
    struct Linha {
        double y;
        int numero;
    };
    QList<Linha> linhasTexto;
    QList<int> linhaDoTrecho(trechos.size());
    for (int k = 0; k < trechos.size(); ++k) {
        const double y = trechos[k].y;
        // A new printer line starts when a piece lies more than 4 px below the first piece of the
        // current line. A gap under 24 px takes the next number; a larger gap jumps to the line's
        // own place, but never back. E.g. the previous line is at y 100 as number 6: y 118 becomes
        // 7, and y 200 becomes floor(200/16) = 12.
        if (linhasTexto.isEmpty() || y - linhasTexto.last().y > 4) {
            const int ideal = int(std::floor(y / kAlturaLinha));
            int numero = ideal;
            if (!linhasTexto.isEmpty()) {
                const Linha& ant = linhasTexto.last();
                numero = y - ant.y < 1.5 * kAlturaLinha ? ant.numero + 1 : std::max(ant.numero + 1, ideal);
            }
            linhasTexto.append({y, std::max(0, numero)});
        }
        linhaDoTrecho[k] = linhasTexto.size() - 1;
    }
    const int colunas = std::max(1, int(std::ceil(p.largura / kLarguraCaractere)));
    // The grid has at least the page's height in lines, and more when pushed lines run past it.
    int nLinhas = std::max(1, int(std::ceil(p.altura / kAlturaLinha)));
    if (!linhasTexto.isEmpty())
        nLinhas = std::max(nLinhas, linhasTexto.last().numero + 1);
    QList<QString> grade(nLinhas);
    for (int k = 0; k < trechos.size(); ++k) {
        QString& l = grade[linhasTexto[linhaDoTrecho[k]].numero];
        const Trecho& t = trechos[k];
        // Short rows are padded with spaces so that replace can write at the piece's column.
        if (l.size() < t.coluna + t.texto.size())
            l += QString(t.coluna + t.texto.size() - l.size(), QLatin1Char(' '));
        l.replace(t.coluna, t.texto.size(), t.texto);
    }
    // Horizontal lines become dashes on a free line between the texts above and below them.
    for (const ItemPagina& i : p.itens) {
        // Only horizontal lines (height within 0.5 px) at least one character wide are drawn.
        if (i.tipo != TipoItem::Linha || std::abs(i.h) > 0.5 || std::abs(i.w) < kLarguraCaractere)
            continue;
        int acima = -1, abaixo = nLinhas;
        for (const Linha& l : std::as_const(linhasTexto)) {
            if (l.y < i.y) acima = l.numero;
            else { abaixo = l.numero; break; }
        }
        const int linha = acima >= 0 ? acima + 1 : abaixo - 1;
        if (linha < 0 || linha >= nLinhas || linha >= abaixo || !grade[linha].trimmed().isEmpty())
            continue;
        const int de = std::max(0, colunaDe(std::min(i.x, i.x + i.w)));
        // The dashes are clipped to the page's column count.
        const int ate = std::min(colunas, colunaDe(std::max(i.x, i.x + i.w)));
        if (grade[linha].size() < ate)
            grade[linha] += QString(ate - grade[linha].size(), QLatin1Char(' '));
        for (int c = de; c < ate; ++c)
            grade[linha][c] = QLatin1Char('-');
    }
    QStringList r2;
    // Trailing spaces are stripped from each row, then trailing empty rows are removed.
    for (QString& l : grade) {
        while (l.endsWith(QLatin1Char(' ')))
            l.chop(1);
        r2 << l;
    }
    while (!r2.isEmpty() && r2.last().isEmpty())
        r2.removeLast();
    return r2;
}

// An empty page range gives an empty string; each page ends with CR LF and a form feed.
QString SaidaTexto::texto(const RelatorioPreparado& r, int primeira, int ultima) {
    QString t;
    const int fim = ultima <= 0 ? r.numeroPaginas() : std::min(ultima, r.numeroPaginas());
    for (int i = std::max(1, primeira); i <= fim; ++i) {
        t += linhas(r, r.pagina(i - 1)).join(QStringLiteral("\r\n"));
        t += QStringLiteral("\r\n\f");
    }
    return t;
}

void SaidaTexto::grava(const RelatorioPreparado& r, const QString& arquivo, int primeira, int ultima) {
    QString t = texto(r, primeira, ultima);
    for (QChar& c : t)
        if (c.unicode() > 0xff)
            c = QLatin1Char('?');
    GravaArquivo(arquivo, t.toLatin1());
}
