#pragma once

#include "ContextoImpressao.h"
#include "LayoutBanda.h"
#include "PaginaRelatorio.h"

#include <QHash>
#include <functional>
#include <memory>
#include <vector>

class Banda;
class CursorDados;
class Grupo;
class ObjetoRelatorio;
class Relatorio;
class RelatorioPreparado;
class SubDetalhe;

// Walks a report's data and lays its bands out page by page into a prepared report. Every row of
// every cursor is printed exactly once, in order: a band that does not fit goes to the next page, a
// band taller than a page is split between text lines (or cut when one line is taller than the page),
// and a page always takes something, so preparing always ends.
class Paginador {
public:
    explicit Paginador(RelatorioPreparado& destino);
    ~Paginador();

    // Lays out the report and the ones chained after it (each its own run of page numbers).
    void prepara(Relatorio& relatorio);

    // Called after each page with the number of pages so far; false stops preparing (the pages done
    // are kept and cancelado() tells).
    std::function<bool(int)> progresso;
    bool cancelado() const { return cancelado_; }

private:
    struct Parado {};  // thrown to stop when cancelled

    void preparaSegmento(Relatorio& r, int segmento);
    void iniciaPagina();
    void finalizaPagina();
    void novaPagina();
    double larguraUtil() const;

    void percorre(const ObjetoRelatorio& c, FonteDados& f, const std::function<bool()>& continua);
    void imprimeFilho(const ObjetoRelatorio& o, FonteDados& f);
    void imprimeGrupo(const Grupo& g, FonteDados& f, const std::function<bool()>& continua);
    void imprimeSubDetalhe(const SubDetalhe& s, FonteDados& mestre);
    void imprimeBandas(const ObjetoRelatorio& c, bool abertura);
    void imprimeBanda(const Banda& b);
    void imprimeCelula(const Banda& b);
    void fechaGrade();
    void coloca(BlocoBanda bloco, double x);
    void colocaEm(BlocoBanda& bloco, double x, double y);
    double escolheCorte(const BlocoBanda& b, double capacidade) const;
    static std::pair<BlocoBanda, BlocoBanda> corta(BlocoBanda b, double corte);
    void encaixa(const Banda& b, BlocoBanda bloco);
    void acumula(const ObjetoRelatorio& dados, FonteDados& f);
    void confirma(const BlocoBanda& b);

    static std::vector<const ObjetoRelatorio*> ordenados(const ObjetoRelatorio& c);
    static bool ehDeRegistro(const ObjetoRelatorio& o);

    RelatorioPreparado& destino_;
    ContextoImpressao ctx_;
    LayoutBanda layout_;
    Relatorio* relatorio_ = nullptr;
    int segmento_ = 0;
    PaginaRelatorio pagina_;
    double y_ = 0, limite_ = 0, topoConteudo_ = 0;
    bool conteudoNaPagina_ = false;
    bool quebraPendente_ = false;
    bool moldura_ = false;
    bool cancelado_ = false;
    int paginasProntas_ = 0;

    struct Grade {
        const Banda* banda = nullptr;
        int coluna = 0;
        double yLinha = 0, alturaLinha = 0, yInicio = 0, yMaximo = 0;
    } grade_;

    QHash<const ObjetoRelatorio*, QList<const Controle*>> resultados_;
    QHash<const SubDetalhe*, std::shared_ptr<CursorDados>> cursores_;
};
