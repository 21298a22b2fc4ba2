/*
 * Writes the texts of report pages into a single worksheet with libxlsxwriter. A first pass over
 * all pages gathers column edges, sorts them left to right and maps each edge to a spreadsheet
 * column. A second pass groups each page's texts into rows by height and writes each row as soon
 * as it is complete, because constant-memory mode only accepts rows in increasing order. The
 * workbook is built in a temporary folder and then copied to the destination.
 */
#include "SaidaXlsx.h"

#include "Erro.h"
#include "Funcoes.h"
#include "RelatorioPreparado.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cmath>
#include <numeric>
#include <xlsxwriter.h>

namespace {

constexpr double kTolerancia = 4;  // report pixels between texts of one column or one row

struct Celula {
    double x = 0;      // the edge the text hangs on (left, or right for right-aligned texts)
    double y = 0;
    QString texto;
    int fonte = 0;
    bool direita = false;
};

// Only unrotated plain texts and rich texts become cells; rich text keeps its plain text and sits
// 8 px below its top. The cells are sorted top to bottom by a stable sort.
QList<Celula> celulas(const RelatorioPreparado& r, const PaginaRelatorio& p) {
    QList<Celula> c;
    for (const ItemPagina& i : p.itens) {
        if (i.tipo == TipoItem::Texto && i.angulo == 0) {
            Celula k;
            k.direita = i.alinhamento == 2;
            k.x = k.direita ? i.x + i.w : i.x + ((i.flags & FlagItem::TotalPaginas) ? 0 : i.deslocamento);
            k.y = i.y + i.h / 2;
            k.texto = r.textoItem(i, p);
            k.fonte = i.fonte;
            c.append(k);
        } else if (i.tipo == TipoItem::TextoRico) {
            QTextDocument d;
            d.setHtml(i.texto);
            Celula k;
            k.x = i.x;
            k.y = i.y + 8;
            k.texto = d.toPlainText();
            k.fonte = i.fonte;
            c.append(k);
        }
    }
    std::stable_sort(c.begin(), c.end(), [](const Celula& a, const Celula& b) { return a.y < b.y; });
    return c;
}

// Column edges shared by the whole report: edges closer than the tolerance are one column.
int coluna(QList<std::pair<double, bool>>& colunas, double x, bool direita, bool cria) {
    // The first stored edge on the same side within 4 px wins, so left and right edges at the same
    // place stay separate columns. With cria false an unknown edge gives -1.
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas[i].second == direita && std::abs(colunas[i].first - x) <= kTolerancia)
            return i;
    if (!cria)
        return -1;
    colunas.append({x, direita});
    return colunas.size() - 1;
}

std::optional<std::pair<double, int>> numero(const QString& t) {
    // Accepts an optional minus sign, an optional "R$" prefix, an integer either grouped by dots
    // in threes or plain, and an optional comma with decimals. E.g. "R$ 1.234,56" gives 1234.56
    // with 2 decimals and "-12" gives -12 with 0, while "1,234.56" does not match.
    static const QRegularExpression re(QStringLiteral("^(-?)(?:R\\$\\s*)?(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d+))?$"));
    const auto m = re.match(t.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    QString inteiro = m.captured(2);
    inteiro.remove(QLatin1Char('.'));
    const QString s = m.captured(1) + inteiro + (m.captured(3).isEmpty() ? QString() : QLatin1Char('.') + m.captured(3));
    bool ok = false;
    const double v = s.toDouble(&ok);
    // Integers over 15 digits stay text.
    if (!ok || inteiro.size() > 15)
        return std::nullopt;
    return std::make_pair(v, int(m.captured(3).size()));
}

} // namespace

void SaidaXlsx::grava(const RelatorioPreparado& r, const QString& arquivo, int primeira, int ultima) {
    const int fim = ultima <= 0 ? r.numeroPaginas() : std::min(ultima, r.numeroPaginas());
    const int inicio = std::max(1, primeira);
    // First pass: the columns, left to right.
    QList<std::pair<double, bool>> colunas;
    for (int n = inicio; n <= fim; ++n)
        for (const Celula& c : celulas(r, r.pagina(n - 1)))
            coluna(colunas, c.x, c.direita, true);
    // ordem lists the edges by x; posicao maps an edge's index to its spreadsheet column.
    QList<int> ordem(colunas.size());
    std::iota(ordem.begin(), ordem.end(), 0);
    std::sort(ordem.begin(), ordem.end(), [&](int a, int b) { return colunas[a].first < colunas[b].first; });
    QList<int> posicao(colunas.size());
    for (int i = 0; i < ordem.size(); ++i)
        posicao[ordem[i]] = i;

    QTemporaryDir temporaria;
    if (!temporaria.isValid())
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, temporaria.errorString()));
    // libxlsxwriter's temporary files go into the same private folder.
    const QByteArray tmp = QDir::toNativeSeparators(temporaria.path()).toLocal8Bit();
    // The workbook is made in the private folder and copied whole to its place.
    const QString montado = temporaria.filePath(QStringLiteral("planilha.xlsx"));
    const QByteArray nome = QFile::encodeName(montado);
    lxw_workbook_options opcoes{};
    opcoes.constant_memory = LXW_TRUE;
    opcoes.tmpdir = const_cast<char*>(tmp.constData());
    lxw_workbook* wb = workbook_new_opt(nome.constData(), &opcoes);
    if (!wb)
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
    QString nomePlanilha = r.titulo;
    nomePlanilha.remove(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")));
    nomePlanilha = nomePlanilha.left(31).trimmed();
    if (nomePlanilha.isEmpty())
        nomePlanilha = QStringLiteral("Relatório");
    const QByteArray np = nomePlanilha.toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb, np.constData());
    QHash<QString, lxw_format*> formatos;
    // Formats are cached by bold, italic, number format and right alignment; font name and size
    // are not carried over.
    auto formato = [&](int fonte, const QString& numerico, bool direita) {
        const FonteRelatorio& f = r.fonte(fonte);
        const QString k = QStringLiteral("%1|%2|%3|%4").arg(f.negrito).arg(f.italico).arg(numerico).arg(direita);
        auto it = formatos.find(k);
        if (it != formatos.end())
            return *it;
        lxw_format* fm = workbook_add_format(wb);
        if (f.negrito) format_set_bold(fm);
        if (f.italico) format_set_italic(fm);
        if (!numerico.isEmpty()) format_set_num_format(fm, numerico.toUtf8().constData());
        if (direita) format_set_align(fm, LXW_ALIGN_RIGHT);
        formatos.insert(k, fm);
        return fm;
    };
    for (int i = 0; i < ordem.size(); ++i) {
        // Column width is the gap to the next edge divided by 7, clamped to 4..60. E.g. edges at
        // 20 and 90 px give 10; the last column assumes a 100 px gap, giving about 14.3.
        const double prox = i + 1 < ordem.size() ? colunas[ordem[i + 1]].first : colunas[ordem[i]].first + 100;
        const double largura = std::clamp((prox - colunas[ordem[i]].first) / 7.0, 4.0, 60.0);
        worksheet_set_column(ws, lxw_col_t(i), lxw_col_t(i), largura, nullptr);
    }
    // Dates count only when QDate accepts them, so "31/02/2024" stays text.
    static const QRegularExpression data(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4})$"));
    lxw_row_t linha = 0;
    for (int n = inicio; n <= fim; ++n) {
        const QList<Celula> cs = celulas(r, r.pagina(n - 1));
        // The starting value makes the first cell of a page open a row. Rows run on across pages
        // with no blank row between them, and a page without cells writes none.
        double yLinha = -1e9;
        QMap<int, const Celula*> naLinha;
        auto descarrega = [&] {
            if (naLinha.isEmpty())
                return;
            // The QMap hands out cells by ascending column within the row being written.
            for (auto it = naLinha.begin(); it != naLinha.end(); ++it) {
                const Celula& c = **it;
                const lxw_col_t col = lxw_col_t(it.key());
                const QByteArray utf8 = c.texto.toUtf8();
                if (auto v = numero(c.texto)) {
                    // E.g. 2 decimals give "#,##0.00"; whole numbers get "0", with no thousands
                    // separator.
                    const QString fmt = v->second > 0 ? QStringLiteral("#,##0.") + QString(v->second, QLatin1Char('0')) : QStringLiteral("0");
                    worksheet_write_number(ws, linha, col, v->first, formato(c.fonte, fmt, false));
                } else if (const auto m = data.match(c.texto); m.hasMatch() && QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()).isValid()) {
                    lxw_datetime dt{m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt(), 0, 0, 0};
                    worksheet_write_datetime(ws, linha, col, &dt, formato(c.fonte, QStringLiteral("dd/mm/yyyy"), false));
                } else {
                    worksheet_write_string(ws, linha, col, utf8.constData(), formato(c.fonte, QString(), c.direita));
                }
            }
            naLinha.clear();
            ++linha;
        };
        for (const Celula& c : cs) {
            // A new row starts when a cell lies more than 4 px below the row's first cell.
            if (c.y - yLinha > kTolerancia) {
                descarrega();
                yLinha = c.y;
            }
            // An edge that is not found gives -1, and posicao.value then falls back to column 0. A
            // cell whose column is taken moves right to the next free one.
            int col = posicao.value(coluna(colunas, c.x, c.direita, false), 0);
            while (naLinha.contains(col))
                ++col;
            naLinha.insert(col, &c);
        }
        descarrega();
    }
    // Closing writes the file and frees the workbook; any error is reported with the library's
    // message.
    const lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR)
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, QString::fromUtf8(lxw_strerror(e))));
    QFile f(montado);
    if (!f.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString()));
    GravaArquivo(arquivo, f.readAll());
}
