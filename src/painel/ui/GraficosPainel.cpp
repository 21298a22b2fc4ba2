/*
 * Turns TabelaPainel rows into Qt Charts and item models. Helpers convert cells to numbers or
 * display text by column type. They also build the category axis from the first column and size
 * the value axis from the plotted extremes. The fee chart wires bar clicks to a callback; the cash
 * chart stacks payment kinds and overlays the balance line. modelo() and texto() render the same
 * cells for the grid and the clipboard.
 */
#include "GraficosPainel.h"

#include "Dinheiro.h"
#include "Sessao.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLineSeries>
#include <QPen>
#include <QStackedBarSeries>
#include <QStandardItemModel>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

double numero(const QVariant& v, const ColunaPlanilha& c) {
    if (c.tipo == TipoCelula::Decimal)
        return double(Dinheiro::deValor(v).centavos()) / 100.0;
    return v.toDouble();
}

QString celula(const QVariant& v, const ColunaPlanilha& c) {
    // Null cells, such as the associate table's missing amounts, show as empty text.
    if (v.isNull())
        return {};
    switch (c.tipo) {
    case TipoCelula::Decimal: return Dinheiro::deValor(v).formata(sessao().DecimaisMonetarios);
    case TipoCelula::Data: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    default: return v.toString();
    }
}

QStringList categorias(const TabelaPainel& t) {
    QStringList r;
    for (const QVariantList& l : t.linhas)
        r << celula(l.value(0), t.colunas.value(0));
    return r;
}

QChart* novoGrafico(const TabelaPainel& t) {
    auto* g = new QChart;
    g->setTitle(t.titulo);
    g->legend()->setAlignment(Qt::AlignBottom);
    g->setAnimationOptions(QChart::NoAnimation);
    return g;
}

void eixos(QChart* g, QAbstractSeries* serie, const QStringList& cats, QValueAxis*& y) {
    auto* x = new QBarCategoryAxis;
    x->append(cats);
    // More than twelve labels, as in the cash table by day, are turned vertical.
    if (cats.size() > 12)
        x->setLabelsAngle(-90);
    g->addAxis(x, Qt::AlignBottom);
    serie->attachAxis(x);
    // `y` is passed by reference, so the axis is created once and later series reuse it.
    if (!y) {
        y = new QValueAxis;
        y->setLabelFormat(QStringLiteral("%.0f"));
        g->addAxis(y, Qt::AlignLeft);
    }
    serie->attachAxis(y);
}

// The value axis over the bars' and lines' extremes (zero always shown), on round numbers.
void ajustaEixo(QValueAxis* y, double minimo, double maximo, bool contagem = false) {
    // Counts up to ten get a mark per unit, so no label repeats.
    if (contagem && maximo <= 10) {
        // For example, a maximum of 3.4 gives a range of 0 to 4 with five marks; a maximum of 0
        // still gives 0 to 1.
        const int m = std::max(1, int(std::ceil(maximo)));
        y->setRange(0, m);
        y->setTickCount(m + 1);
        return;
    }
    minimo = std::min(0.0, minimo);
    // minimo + 1 keeps the range from collapsing when every value is zero, giving 0 to 1.
    maximo = std::max({0.0, maximo, minimo + 1});
    y->setRange(minimo, maximo);
    y->applyNiceNumbers();
}

} // namespace

namespace GraficosPainel {

QChart* mensalidades(const TabelaPainel& t, const std::function<void(int, Painel::Estado)>& clicado) {
    QChart* g = novoGrafico(t);
    auto* serie = new QStackedBarSeries;
    // Only the four outcome states are stacked; the issued count is not drawn as a bar.
    for (Painel::Estado e : {Painel::PagasEmDia, Painel::PagasComAtraso, Painel::EmAberto, Painel::EmAtraso}) {
        auto* s = new QBarSet(t.colunas[Painel::colunaQuantidade(e)].titulo);
        s->setObjectName(QStringLiteral("estado%1").arg(int(e)));
        for (const QVariantList& l : t.linhas)
            *s << l.value(Painel::colunaQuantidade(e)).toDouble();
        // The bar index is the row, so the callback gets the month's row and the state captured
        // here.
        QObject::connect(s, &QBarSet::clicked, s, [clicado, e](int linha) { clicado(linha, e); });
        serie->append(s);
    }
    g->addSeries(serie);
    QValueAxis* y = nullptr;
    eixos(g, serie, categorias(t), y);
    double maximo = 0;
    // The axis top is the largest stacked sum over the months.
    for (const QVariantList& l : t.linhas) {
        double soma = 0;
        for (Painel::Estado e : {Painel::PagasEmDia, Painel::PagasComAtraso, Painel::EmAberto, Painel::EmAtraso})
            soma += l.value(Painel::colunaQuantidade(e)).toDouble();
        maximo = std::max(maximo, soma);
    }
    ajustaEixo(y, 0, maximo, true);
    return g;
}

QChart* caixa(const TabelaPainel& t) {
    QChart* g = novoGrafico(t);
    auto* serie = new QStackedBarSeries;
    // The last two columns are Total and Saldo final; the bars are columns 1 up to just before
    // Total, the payment kinds.
    const int colunaTotal = t.colunas.size() - 2;
    for (int c = 1; c < colunaTotal; ++c) {
        auto* s = new QBarSet(t.colunas[c].titulo);
        for (const QVariantList& l : t.linhas)
            *s << numero(l.value(c), t.colunas[c]);
        serie->append(s);
    }
    auto* saldo = new QLineSeries;
    saldo->setName(t.colunas.last().titulo);
    // Dark and thicker than the bars, whose colours the theme takes in turn.
    saldo->setPen(QPen(QColor(0x30, 0x30, 0x30), 2.5));
    // The line's x is the row index, matching the bar categories' positions.
    for (int i = 0; i < t.linhas.size(); ++i)
        saldo->append(i, numero(t.linhas[i].last(), t.colunas.last()));
    g->addSeries(serie);
    g->addSeries(saldo);
    QValueAxis* y = nullptr;
    const QStringList cats = categorias(t);
    eixos(g, serie, cats, y);
    // The line is attached to the category axis eixos() just added.
    saldo->attachAxis(g->axes(Qt::Horizontal).first());
    saldo->attachAxis(y);
    double minimo = 0, maximo = 0;
    for (const QVariantList& l : t.linhas) {
        // Stacked bars grow up by positive values and down by negative ones separately, so the
        // extremes are per-sign sums, together with the balance.
        double positivos = 0, negativos = 0;
        for (int c = 1; c < colunaTotal; ++c) {
            const double v = numero(l.value(c), t.colunas[c]);
            (v < 0 ? negativos : positivos) += v;
        }
        const double s = numero(l.last(), t.colunas.last());
        minimo = std::min({minimo, negativos, s});
        maximo = std::max({maximo, positivos, s});
    }
    ajustaEixo(y, minimo, maximo);
    return g;
}

QChart* barras(const TabelaPainel& t, const QList<int>& colunas) {
    QChart* g = novoGrafico(t);
    auto* serie = new QBarSeries;
    for (int c : colunas) {
        auto* s = new QBarSet(t.colunas[c].titulo);
        for (const QVariantList& l : t.linhas)
            *s << numero(l.value(c), t.colunas[c]);
        serie->append(s);
    }
    g->addSeries(serie);
    QValueAxis* y = nullptr;
    eixos(g, serie, categorias(t), y);
    double minimo = 0, maximo = 0;
    for (const QVariantList& l : t.linhas)
        for (int c : colunas) {
            minimo = std::min(minimo, numero(l.value(c), t.colunas[c]));
            maximo = std::max(maximo, numero(l.value(c), t.colunas[c]));
        }
    // Unit marks are used only when every plotted column holds counts.
    ajustaEixo(y, minimo, maximo, std::all_of(colunas.cbegin(), colunas.cend(), [&](int c) {
                   return t.colunas[c].tipo == TipoCelula::Inteiro;
               }));
    return g;
}

QStandardItemModel* modelo(const TabelaPainel& t, QObject* pai) {
    // The model is parented to `pai` and goes with it.
    auto* m = new QStandardItemModel(int(t.linhas.size()), int(t.colunas.size()), pai);
    for (int c = 0; c < t.colunas.size(); ++c)
        m->setHorizontalHeaderItem(c, new QStandardItem(t.colunas[c].titulo));
    for (int r = 0; r < t.linhas.size(); ++r)
        for (int c = 0; c < t.colunas.size(); ++c) {
            auto* i = new QStandardItem(celula(t.linhas[r].value(c), t.colunas[c]));
            i->setEditable(false);
            const bool numerica = t.colunas[c].tipo == TipoCelula::Decimal || t.colunas[c].tipo == TipoCelula::Inteiro;
            // Counts and money align right, text and dates left.
            i->setTextAlignment(Qt::AlignVCenter | (numerica ? Qt::AlignRight : Qt::AlignLeft));
            m->setItem(r, c, i);
        }
    return m;
}

QString texto(const TabelaPainel& t) {
    QStringList linhas;
    QStringList titulos;
    for (const ColunaPlanilha& c : t.colunas)
        titulos << c.titulo;
    linhas << titulos.join(QLatin1Char('\t'));
    for (const QVariantList& l : t.linhas) {
        QStringList c;
        for (int i = 0; i < t.colunas.size(); ++i)
            c << celula(l.value(i), t.colunas[i]);
        linhas << c.join(QLatin1Char('\t'));
    }
    // Tab between cells, newline after every line, including the last.
    return linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace GraficosPainel
