// The Paginador's placing of bands: page breaks, carbon copies, detail grids and bands split across pages.
#include "Banda.h"
#include "Paginador.h"
#include "Relatorio.h"

#include <algorithm>

namespace {
// Tolerance in report pixels for height comparisons, so rounding does not push a band that fits
// exactly onto the next page.
constexpr double kFolga = 0.01;
}

// Moves y_ below the grid: under the lowest column for top-to-bottom order, or under the current
// row for row order, whichever is lower.
void Paginador::fechaGrade() {
    if (!grade_.banda)
        return;
    y_ = std::max(y_, std::max(grade_.yMaximo, grade_.yLinha + grade_.alturaLinha));
    grade_ = {};
}

// Invisible bands print nothing and trigger no breaks.
void Paginador::imprimeBanda(const Banda& b) {
    if (!b.visivel)
        return;
    if (b.ehGrade() && b.tipoBanda == TipoBanda::Detalhe && !moldura_) {
        imprimeCelula(b);
        return;
    }
    fechaGrade();
    // Header and footer bands never cause breaks, as they are printed from inside novaPagina.
    if (!moldura_) {
        if (quebraPendente_)
            novaPagina();
        if (b.quebraPagina == QuebraPagina::Antes && conteudoNaPagina_)
            novaPagina();
    }
    // Each copy is laid out again with ctx_.copia set, so copy-dependent content differs, and
    // alternate shading flips once per copy.
    for (int c = 1; c <= std::max(1, b.copias); ++c) {
        ctx_.copia = c;
        if (b.sombreamentoAlternado)
            ctx_.sombreado[&b] = !ctx_.sombreado.value(&b);
        encaixa(b, layout_.monta(b, larguraUtil()));
    }
    ctx_.copia = 1;
    if (!moldura_)
        conteudoNaPagina_ = true;
    if (b.quebraPagina == QuebraPagina::Depois)
        quebraPendente_ = true;
}

void Paginador::imprimeCelula(const Banda& b) {
    if (quebraPendente_)
        novaPagina();
    if (b.quebraPagina == QuebraPagina::Antes && conteudoNaPagina_)
        novaPagina();
    // A grid restarts when a different grid band arrives; the fields are band, column 0, row top,
    // row height 0, start and lowest bottom, all at y_.
    if (grade_.banda != &b) {
        fechaGrade();
        grade_ = {&b, 0, y_, 0, y_, y_};
    }
    const int n = std::max(1, b.colunas);
    // Example: 600 px usable over 3 columns gives 200 px cells, the third column starting at x0 +
    // 400.
    const double largura = larguraUtil() / n;
    const double x0 = mmParaPx(relatorio_->margemEsquerda);
    for (int c = 1; c <= std::max(1, b.copias); ++c) {
        ctx_.copia = c;
        if (b.sombreamentoAlternado)
            ctx_.sombreado[&b] = !ctx_.sombreado.value(&b);
        BlocoBanda bloco = layout_.monta(b, largura);
        if (b.ordemGrade == OrdemGrade::EmLinhas) {
            if (grade_.coluna == 0) {
                grade_.yLinha = y_;
                grade_.alturaLinha = 0;
                // A row that does not fit moves to a new page only when the page already has
                // content; otherwise it prints where it is.
                if (bloco.altura > limite_ - y_ + kFolga && conteudoNaPagina_) {
                    novaPagina();
                    grade_ = {&b, 0, y_, 0, y_, y_};
                    bloco = layout_.monta(b, largura);
                }
            }
            colocaEm(bloco, x0 + grade_.coluna * largura, grade_.yLinha);
            grade_.alturaLinha = std::max(grade_.alturaLinha, bloco.altura);
            y_ = grade_.yLinha + grade_.alturaLinha;
            if (++grade_.coluna >= n) {
                grade_.coluna = 0;
                grade_.yLinha = y_;
                grade_.alturaLinha = 0;
            }
        } else {
            // Down the first column to the foot of the page, then down the next one.
            if (bloco.altura > limite_ - grade_.yLinha + kFolga && grade_.yLinha > grade_.yInicio + kFolga) {
                if (++grade_.coluna >= n) {
                    novaPagina();
                    grade_ = {&b, 0, y_, 0, y_, y_};
                    bloco = layout_.monta(b, largura);
                } else {
                    grade_.yLinha = grade_.yInicio;
                }
            }
            colocaEm(bloco, x0 + grade_.coluna * largura, grade_.yLinha);
            grade_.yLinha += bloco.altura;
            grade_.yMaximo = std::max(grade_.yMaximo, grade_.yLinha);
            y_ = grade_.yMaximo;
        }
        conteudoNaPagina_ = true;
    }
    ctx_.copia = 1;
    if (b.quebraPagina == QuebraPagina::Depois)
        quebraPendente_ = true;
}

void Paginador::encaixa(const Banda& b, BlocoBanda bloco) {
    const double x = mmParaPx(relatorio_->margemEsquerda);
    if (moldura_) {
        coloca(std::move(bloco), x);
        return;
    }
    // y_ past topoConteudo_ also counts as content, as when a sub-detail's minimum height has
    // moved it.
    if (bloco.altura > limite_ - y_ + kFolga && (conteudoNaPagina_ || y_ > topoConteudo_ + kFolga)) {
        novaPagina();
        // Laid out again: page numbers and the like may have changed.
        bloco = layout_.monta(b, larguraUtil());
    }
    // Each pass fills the page to a line boundary and carries the rest over: a 1500 px block with
    // 1000 px of room prints up to 1000 px here and the remainder on the next page.
    while (bloco.altura > limite_ - y_ + kFolga) {
        const double capacidade = limite_ - y_;
        if (capacidade < 1) {
            // Nothing fits under the page's own headers: print what there is rather than page for ever.
            break;
        }
        const double corte = escolheCorte(bloco, capacidade);
        auto [parte, resto] = corta(std::move(bloco), corte);
        coloca(std::move(parte), x);
        conteudoNaPagina_ = true;
        novaPagina();
        bloco = std::move(resto);
    }
    coloca(std::move(bloco), x);
}

double Paginador::escolheCorte(const BlocoBanda& b, double capacidade) const {
    double corte = capacidade;
    for (bool mudou = true; mudou;) {
        mudou = false;
        for (const auto& [a, z] : b.linhas) {
            if (a < corte - kFolga && z > corte + kFolga) {
                corte = a;
                mudou = true;
            }
        }
    }
    // One line taller than the page: it is cut where the page ends.
    return corte < 1 ? capacidade : corte;
}

// Items wholly above the cut stay in parte; items wholly below move up by the cut; crossing
// rectangles and rich text split in two, the lower rich text adding the height already shown to
// deslocamento.
std::pair<BlocoBanda, BlocoBanda> Paginador::corta(BlocoBanda b, double corte) {
    BlocoBanda parte, resto;
    parte.altura = corte;
    resto.altura = std::max(0.0, b.altura - corte);
    parte.resultados = b.resultados;
    parte.geometrias = b.geometrias;
    const float c = float(corte);
    for (ItemPagina& i : b.itens) {
        const float topo = std::min(i.y, i.y + i.h), base = std::max(i.y, i.y + i.h);
        if (base <= c + kFolga) {
            parte.itens.append(std::move(i));
            continue;
        }
        if (topo >= c - kFolga) {
            i.y -= c;
            resto.itens.append(std::move(i));
            continue;
        }
        switch (i.tipo) {
        case TipoItem::TextoRico:
        case TipoItem::Retangulo: {
            ItemPagina baixo = i;
            i.h = c - i.y;
            baixo.y = 0;
            baixo.h = base - c;
            if (baixo.tipo == TipoItem::TextoRico)
                baixo.deslocamento += c - topo;
            parte.itens.append(i);
            resto.itens.append(baixo);
            break;
        }
        case TipoItem::Linha: {
            // Split where it crosses the cut.
            const float t = (c - i.y) / i.h;
            ItemPagina baixo = i;
            baixo.x = i.x + i.w * t;
            baixo.y = 0;
            baixo.w = i.w * (1 - t);
            baixo.h = i.h * (1 - t);
            i.w *= t;
            i.h *= t;
            parte.itens.append(i);
            resto.itens.append(baixo);
            break;
        }
        // Other crossing items stay whole in parte, marked to be clipped at their box; text also
        // has its height ended at the cut, so the clip hides what lies below.
        default:
            i.flags |= FlagItem::Recorta;
            if (i.tipo == TipoItem::Texto)
                i.h = c - i.y;
            parte.itens.append(std::move(i));
            break;
        }
    }
    // Only text lines starting at or below the cut carry over, shifted up; parte alone keeps
    // resultados and geometrias, so confirma acts when the first piece is placed.
    for (const auto& [a, z] : b.linhas)
        if (a >= corte - kFolga)
            resto.linhas.append({a - corte, z - corte});
    return {std::move(parte), std::move(resto)};
}
