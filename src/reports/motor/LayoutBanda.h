#pragma once

#include "ContextoImpressao.h"
#include "PaginaRelatorio.h"

#include <QList>
#include <QPair>
#include <QRectF>
#include <memory>

class Controle;
class ObjetoRelatorio;

// One print of a band: its height and what it draws, in the band's own coordinates.
struct BlocoBanda {
    double altura = 0;
    QList<ItemPagina> itens;
    // Vertical spans of text lines: a band split across pages is never cut inside one of them.
    QList<QPair<double, double>> linhas;
    // Committed only when the band is placed on a page.
    QList<const Controle*> resultados;  // DBResults printed: they start gathering again
    QList<QPair<const ObjetoRelatorio*, QRectF>> geometrias;
};

// Lays out the controls of a band or panel for the current row: values, automatic sizes, holders,
// anchors and docking, then the drawing items.
class LayoutBanda {
public:
    explicit LayoutBanda(ContextoImpressao& ctx) : ctx_(ctx) {}
    BlocoBanda monta(const ObjetoRelatorio& container, double largura);
    // What a control shows as one line of text (labels, data texts, system information, aggregates).
    QString textoDe(const Controle& c);

private:
    struct Colocacao;
    BlocoBanda montaInterno(const ObjetoRelatorio& container, double largura, double alturaDesenho);
    void preparaConteudo(Colocacao& c);
    void medeConteudo(Colocacao& c);
    void emite(Colocacao& c, BlocoBanda& b);
    void emiteBordas(const ObjetoRelatorio& o, const QRectF& r, BlocoBanda& b);
    void emiteFundo(const ObjetoRelatorio& o, const QRectF& r, BlocoBanda& b);
    QRectF geometriaApoio(const ObjetoRelatorio& o, const QList<Colocacao*>& irmaos);

    ContextoImpressao& ctx_;
};
