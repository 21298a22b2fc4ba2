/*
 * Lays out one band or panel for the current row and turns it into page items in the container's
 * own coordinates. monta converts the margins from millimetres, calls montaInterno for the inner
 * area, then sizes the band, drops items below a capped height and adds background and border
 * items. montaInterno walks the visible non-container children in order: anchors, docking and
 * holders set widths, preparaConteudo fetches texts and images, medeConteudo measures and
 * auto-sizes, and vertical holders move the result. When every child is placed, the height grows
 * to hold them, docked and bottom-anchored children follow it, and emite writes each placement's
 * items, line spans, results and geometry. Panels run montaInterno on their own children, and
 * their items are shifted into the band's coordinates.
 */
#include "LayoutBanda.h"

#include "Banda.h"
#include "Controle.h"
#include "Funcoes.h"
#include "Mascara.h"
#include "MesclaCampos.h"
#include "Relatorio.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImageReader>
#include <QTextBlock>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>

// One child during layout: desenho keeps the stored rectangle while r is moved and resized by each
// pass; preparaConteudo and medeConteudo fill the content fields and emite reads them.
struct LayoutBanda::Colocacao {
    const ObjetoRelatorio* obj = nullptr;
    const Controle* c = nullptr;
    QRectF desenho;  // stored place
    QRectF r;        // final place
    int fonte = 0;
    QString texto;   // one-line texts, barcode data
    QStringList linhas;
    double larguraTexto = 0;
    std::unique_ptr<QTextDocument> doc;
    // -1 means nothing to draw; otherwise the id the destination gave the image bytes.
    int imagem = -1;
    // Set when texto holds the total-pages marker, so measuring and emitting treat it specially.
    bool totalPaginas = false;
    BlocoBanda interno;  // panels
};

namespace {

// Fill colour of the shading rectangle that emiteFundo draws.
constexpr QRgb kPrata = 0xffc0c0c0;

bool ehLinhaUnica(TipoObjeto t) {
    return t == TipoObjeto::Rotulo || t == TipoObjeto::TextoBD || t == TipoObjeto::InfoSistema ||
           t == TipoObjeto::ResultadoBD;
}

bool ehMemo(TipoObjeto t) { return t == TipoObjeto::Memo || t == TipoObjeto::MemoBD; }
bool ehRico(TipoObjeto t) { return t == TipoObjeto::TextoRico || t == TipoObjeto::TextoRicoBD; }

// A zero or negative bound means no bound: limita(120, 0, 100) gives 100 and limita(20, 50, 0)
// gives 50. The minimum goes first, so when it exceeds the maximum the maximum wins.
double limita(double v, double minimo, double maximo) {
    if (minimo > 0) v = std::max(v, minimo);
    if (maximo > 0) v = std::min(v, maximo);
    return v;
}

// Every '#' in the prefix takes the value; without one the value is appended, so "N.# ok" with 3
// gives "N.3 ok" and "N." gives "N.3".
QString comPrefixo(const QString& prefixo, const QString& valor) {
    if (prefixo.contains(QLatin1Char('#')))
        return QString(prefixo).replace(QLatin1Char('#'), valor);
    return prefixo + valor;
}

} // namespace

// Kinds not handled here give an empty string. Data values and results use the control's effective
// mask, and the field's own type is passed only when the control has no formula, so the mask sees
// the column type and not only the value's.
QString LayoutBanda::textoDe(const Controle& c) {
    switch (c.tipo()) {
    case TipoObjeto::Rotulo:
    case TipoObjeto::RotuloAngular:
        return c.legenda;
    case TipoObjeto::TextoBD: {
        QString erro;
        const QVariant v = ctx_.valor(c, &erro);
        // A failed evaluation shows the error text in place of the value.
        if (!erro.isEmpty())
            return erro;
        FonteDados* d = ctx_.dadosDoControle(c);
        const QMetaType t = d && c.formula.trimmed().isEmpty() ? d->tipo(c.campo) : QMetaType();
        return c.prefixo + FormataMascara(c.mascaraEfetiva(), v, t);
    }
    case TipoObjeto::InfoSistema: {
        FonteDados* d = ctx_.dadosDoControle(c);
        switch (c.info) {
        case TipoInfo::Data: return comPrefixo(c.prefixo, FormataDataHora(QStringLiteral("dd/mm/yyyy"), ctx_.momento));
        case TipoInfo::DataExtenso: return comPrefixo(c.prefixo, DataPorExtenso(ctx_.momento.date()));
        case TipoInfo::Hora: return comPrefixo(c.prefixo, FormataDataHora(QStringLiteral("hh:nn:ss"), ctx_.momento));
        case TipoInfo::NumeroPagina: return comPrefixo(c.prefixo, QString::number(ctx_.pagina));
        // The total is not known yet: the marker goes in its place, preparaConteudo flags texts
        // holding it and emite marks their items with TotalPaginas.
        case TipoInfo::UltimaPagina: return comPrefixo(c.prefixo, QString(kMarcaTotalPaginas));
        case TipoInfo::PaginaDeTotal: {
            // Without a '#' the default "Página # de #" is appended. The first '#' takes the page
            // number and the search for the second starts after the inserted number, so on page 12
            // "P # / #" becomes "P 12 / " plus the marker; with only one '#' no total is added.
            QString t = c.prefixo.contains(QLatin1Char('#')) ? c.prefixo : c.prefixo + QStringLiteral("Página # de #");
            const int i = t.indexOf(QLatin1Char('#'));
            t.replace(i, 1, QString::number(ctx_.pagina));
            const int j = t.indexOf(QLatin1Char('#'), i + QString::number(ctx_.pagina).size());
            if (j >= 0)
                t.replace(j, 1, QString(kMarcaTotalPaginas));
            return t;
        }
        case TipoInfo::NumeroRegistro: return comPrefixo(c.prefixo, QString::number(d ? d->registro() : 0));
        case TipoInfo::CopiaCarbono: return comPrefixo(c.prefixo, QString::number(ctx_.copia));
        // Always prints 1, unlike CopiaCarbono, which takes ctx_.copia.
        case TipoInfo::NumeroCopia: return comPrefixo(c.prefixo, QStringLiteral("1"));
        }
        return {};
    }
    case TipoObjeto::ResultadoBD: {
        // A control with nothing gathered yet gets a default-constructed Acumulador from value().
        const Acumulador a = ctx_.acumuladores.value(&c);
        QVariant v = a.resultado(int(c.resultado));
        // Counts are formatted from the value alone, without the field's column type.
        if (c.resultado == TipoResultado::Contagem)
            return c.prefixo + FormataMascara(c.mascaraEfetiva(), v);
        FonteDados* d = ctx_.dadosDoControle(c);
        const QMetaType t = d && c.formula.trimmed().isEmpty() ? d->tipo(c.campo) : QMetaType();
        return c.prefixo + FormataMascara(c.mascaraEfetiva(), v, t);
    }
    case TipoObjeto::CodigoBarras:
        return c.legenda;
    case TipoObjeto::CodigoBarrasBD:
        return TextoValor(ctx_.valor(c));
    default:
        return {};
    }
}

// Runs after the width passes and before measuring; it sets the font for text kinds and the
// content each kind draws.
void LayoutBanda::preparaConteudo(Colocacao& k) {
    const Controle& c = *k.c;
    const TipoObjeto t = c.tipo();
    if (c.ehTexto())
        k.fonte = ctx_.fonte(c);
    if (ehLinhaUnica(t) || t == TipoObjeto::RotuloAngular || t == TipoObjeto::CodigoBarras ||
        t == TipoObjeto::CodigoBarrasBD) {
        k.texto = textoDe(c);
        // Only these one-line, angled and barcode kinds are scanned for the total-pages marker.
        k.totalPaginas = k.texto.contains(kMarcaTotalPaginas);
    } else if (ehMemo(t) || ehRico(t)) {
        QString texto;
        // Static memos and rich texts take the stored content; data-bound ones take the field
        // value, or the error text when evaluation fails.
        if (t == TipoObjeto::Memo || t == TipoObjeto::TextoRico) {
            texto = c.conteudoEfetivo();
        } else {
            QString erro;
            texto = TextoValor(ctx_.valor(c, &erro));
            if (!erro.isEmpty()) texto = erro;
        }
        if (c.mesclaCampos)
            texto = MesclaCampos(texto, ctx_.dadosDaMescla(c));
        if (ehRico(t)) {
            k.doc = ctx_.documento(texto);
            // The document lays out on the measuring device with no margin, so its size agrees
            // with the measures used for plain texts.
            k.doc->documentLayout()->setPaintDevice(ctx_.medidor.dispositivo());
            k.doc->setDefaultFont(ctx_.qfont(k.fonte));
            k.doc->setDocumentMargin(0);
        } else {
            k.texto = texto;
        }
    } else if (t == TipoObjeto::Imagem || t == TipoObjeto::ImagemBD) {
        QByteArray bytes = t == TipoObjeto::Imagem ? c.figura : ctx_.valor(c).toByteArray();
        if (!bytes.isEmpty()) {
            k.imagem = ctx_.destino->registraImagem(bytes);
            // Sizes are cached per registered id so the same image is decoded once; data the
            // reader cannot read stores an empty size.
            if (!ctx_.tamanhosImagem.contains(k.imagem)) {
                QBuffer buf(&bytes);
                QImageReader leitor(&buf);
                ctx_.tamanhosImagem.insert(k.imagem, leitor.canRead() ? QSizeF(leitor.size()) : QSizeF());
            }
            // An empty size drops the image: k.imagem goes back to -1, so it is neither auto-sized
            // nor drawn.
            if (ctx_.tamanhosImagem.value(k.imagem).isEmpty())
                k.imagem = -1;
        }
    }
}

// With autoAjuste each kind resizes k.r from its content, clamped by the control's minimum and
// maximum; without it only the content is measured.
void LayoutBanda::medeConteudo(Colocacao& k) {
    const Controle& c = *k.c;
    const TipoObjeto t = c.tipo();
    if (ehLinhaUnica(t)) {
        if (k.totalPaginas) {
            // The page count is not known yet: measure as if it had as many digits as the page number.
            QString medido = k.texto;
            // On page 7 the marker is measured as "0", on page 12 as "00".
            medido.replace(kMarcaTotalPaginas, QString(QString::number(ctx_.pagina).size(), QLatin1Char('0')));
            k.larguraTexto = ctx_.largura(k.fonte, medido);
        } else {
            k.larguraTexto = ctx_.largura(k.fonte, k.texto);
        }
        if (c.autoAjuste) {
            const double h = ctx_.metricas(k.fonte).altura;
            const double w = limita(k.larguraTexto, c.larguraMinima, c.larguraMaxima);
            // Auto-sized one-line texts keep the edge their alignment ties them to: a centred box
            // at x 100, width 80, with text 40 wide becomes x 120, width 40; right-aligned it
            // becomes x 140.
            switch (c.alinhamento) {
            case Alinhamento::Esquerda: break;
            case Alinhamento::Direita: k.r.setLeft(k.r.right() - w); break;
            case Alinhamento::Centro: k.r.moveLeft(k.r.center().x() - w / 2); break;
            }
            k.r.setWidth(w);
            k.r.setHeight(limita(h, c.alturaMinima, c.alturaMaxima));
        }
    } else if (t == TipoObjeto::RotuloAngular) {
        const QFont& f = ctx_.qfont(k.fonte);
        k.larguraTexto = ctx_.medidor.largura(f, k.texto);
        if (c.autoAjuste) {
            const double h = ctx_.medidor.metricas(f).altura;
            // Bounding box of the turned text: a 100 by 12 text needs 12 by 100 at 90 degrees and
            // about 79 by 79 at 45.
            const double a = qDegreesToRadians(double(c.angulo));
            const double bw = std::fabs(k.larguraTexto * std::cos(a)) + std::fabs(h * std::sin(a));
            const double bh = std::fabs(k.larguraTexto * std::sin(a)) + std::fabs(h * std::cos(a));
            k.r.setSize(QSizeF(limita(bw, c.larguraMinima, c.larguraMaxima), limita(bh, c.alturaMinima, c.alturaMaxima)));
        }
    } else if (ehMemo(t)) {
        const QFont& f = ctx_.qfont(k.fonte);
        // Wrapped at the width the earlier passes settled, so lines match the printed box.
        k.linhas = ctx_.medidor.quebra(f, k.texto, k.r.width());
        if (c.autoAjuste) {
            // Height is line height times line count: 3 lines of 14 px give 42, then clamped.
            const double h = ctx_.medidor.metricas(f).altura * k.linhas.size();
            k.r.setHeight(limita(h, c.alturaMinima, c.alturaMaxima));
        }
    } else if (ehRico(t) && k.doc) {
        k.doc->setTextWidth(k.r.width());
        if (c.autoAjuste)
            k.r.setHeight(limita(k.doc->size().height(), c.alturaMinima, c.alturaMaxima));
    } else if (t == TipoObjeto::Imagem || t == TipoObjeto::ImagemBD) {
        if (c.autoAjuste && k.imagem >= 0) {
            const QSizeF s = ctx_.tamanhosImagem.value(k.imagem);
            k.r.setSize(QSizeF(limita(s.width(), c.larguraMinima, c.larguraMaxima),
                               limita(s.height(), c.alturaMinima, c.alturaMaxima)));
        }
    } else if (t == TipoObjeto::Painel) {
        // Panels lay out their own children at the panel's size. Without autoAjuste a panel only
        // grows, up to alturaMaxima, and never shrinks below its stored height.
        k.interno = montaInterno(c, k.r.width(), k.r.height());
        if (c.autoAjuste)
            k.r.setHeight(limita(k.interno.altura, c.alturaMinima, c.alturaMaxima));
        else
            k.r.setHeight(std::max(k.r.height(), limita(k.interno.altura, 0, c.alturaMaxima)));
    }
}

// Looks first among siblings already placed in this pass, by case-insensitive name, so only
// earlier children give their laid-out place. Otherwise the report-wide object is used, with its
// recorded geometry from ctx_.geometria or else its stored rectangle. A missing holder, or one
// naming the object itself, gives a null rectangle that callers treat as no holder.
QRectF LayoutBanda::geometriaApoio(const ObjetoRelatorio& o, const QList<Colocacao*>& irmaos) {
    for (Colocacao* k : irmaos)
        if (k->obj->nome.compare(o.nomeApoio, Qt::CaseInsensitive) == 0)
            return k->r;
    Relatorio* rel = ctx_.relatorio;
    ObjetoRelatorio* apoio = rel ? rel->localiza(o.nomeApoio) : nullptr;
    if (!apoio || apoio == &o)
        return {};
    auto it = ctx_.geometria.find(apoio);
    if (it != ctx_.geometria.end())
        return *it;
    return QRectF(apoio->esquerda, apoio->topo, apoio->largura, apoio->altura);
}

BlocoBanda LayoutBanda::monta(const ObjetoRelatorio& container, double largura) {
    const double me = mmParaPx(container.margemEsquerda), md = mmParaPx(container.margemDireita);
    const double ms = mmParaPx(container.margemSuperior), mi = mmParaPx(container.margemInferior);
    // Stored height less the vertical margins, never negative, is the area the children are laid
    // out in.
    const double alturaDesenho = std::max(0.0, container.altura - ms - mi);
    BlocoBanda b = montaInterno(container, std::max(0.0, largura - me - md), alturaDesenho);
    double altura = b.altura + ms + mi;
    // autoAjuste takes exactly the content height plus margins, so the band may shrink; otherwise
    // it only grows past its stored height.
    if (container.autoAjuste)
        altura = b.altura + ms + mi;
    else
        altura = std::max(container.altura, altura);
    altura = limita(altura, container.alturaMinima, container.alturaMaxima);
    // cortada: the maximum height cut the content. Items starting at or below the final height are
    // dropped; those starting above it stay even when they overhang.
    const bool cortada = container.alturaMaxima > 0 && altura < b.altura + ms + mi;
    BlocoBanda r;
    r.altura = altura;
    const QRectF caixa(0, 0, largura, altura);
    // Background is appended before the children and borders after them in the item list.
    emiteFundo(container, caixa, r);
    // Inner items move by both margins; line spans move only by the top margin, as they are
    // vertical.
    for (ItemPagina i : std::as_const(b.itens)) {
        i.x += float(me);
        i.y += float(ms);
        if (cortada && i.y >= altura)
            continue;
        r.itens.append(i);
    }
    for (const auto& l : std::as_const(b.linhas))
        r.linhas.append({l.first + ms, l.second + ms});
    r.resultados = b.resultados;
    r.geometrias = b.geometrias;
    emiteBordas(container, caixa, r);
    return r;
}

// Lays children out inside largura by alturaDesenho and returns their items with the resulting
// height.
BlocoBanda LayoutBanda::montaInterno(const ObjetoRelatorio& container, double largura, double alturaDesenho) {
    std::vector<Colocacao> colocacoes;
    // Reserved to the child count so push_back never reallocates: irmaos keeps pointers into this
    // vector.
    colocacoes.reserve(container.filhos().size());
    for (const auto& f : container.filhos()) {
        if (!f->visivel || f->ehContainer())
            continue;
        Colocacao k;
        k.obj = f.get();
        // Each visible non-container child is handled as a Controle.
        k.c = static_cast<const Controle*>(f.get());
        k.desenho = QRectF(f->esquerda, f->topo, f->largura, f->altura);
        k.r = k.desenho;
        colocacoes.push_back(std::move(k));
    }
    QList<Colocacao*> irmaos;
    const double larguraDesenho = container.larguraDefinida ? container.largura : largura;
    // dw is how much wider the area is than the container's set width; panels get 0. A band set at
    // 500 laid out at 600 moves a right-anchored control 100 right, or widens it by 100 when it is
    // also left-anchored.
    const double dw = container.tipo() == TipoObjeto::Painel ? 0 : largura - larguraDesenho;

    // Widths first (docking, right anchors, holders), so that texts wrap at their final width.
    QRectF area(0, 0, largura, alturaDesenho);
    for (Colocacao& k : colocacoes) {
        const ObjetoRelatorio& o = *k.obj;
        if (o.ancoraDireita && dw != 0) {
            if (o.ancoraEsquerda) k.r.setWidth(std::max(0.0, k.r.width() + dw));
            else k.r.moveLeft(k.r.left() + dw);
        }
        switch (o.encaixe) {
        case Encaixe::Topo:
        case Encaixe::Base:
            k.r.setLeft(area.left());
            k.r.setWidth(area.width());
            break;
        case Encaixe::Esquerda:
            k.r.moveLeft(area.left());
            area.setLeft(area.left() + k.r.width());
            break;
        case Encaixe::Direita:
            k.r.moveLeft(area.right() - k.r.width());
            area.setRight(area.right() - k.r.width());
            break;
        case Encaixe::Nenhum:
            break;
        }
        // First holder pass: horizontal and size styles only; Vertical and Relativo wait until the
        // control is measured.
        if (!o.nomeApoio.isEmpty()) {
            const QRectF a = geometriaApoio(o, irmaos);
            if (!a.isNull()) {
                switch (o.estiloApoio) {
                case EstiloApoio::ComoColuna: k.r.moveLeft(a.left()); k.r.setWidth(a.width()); break;
                case EstiloApoio::Horizontal: k.r.moveLeft(a.left()); break;
                case EstiloApoio::CopiaLargura: k.r.setWidth(a.width()); break;
                case EstiloApoio::CopiaTamanho: k.r.setWidth(a.width()); k.r.setHeight(a.height()); break;
                case EstiloApoio::CopiaAltura: k.r.setHeight(a.height()); break;
                default: break;
                }
            }
        }
        // Clamped before measuring so texts wrap at the clamped width.
        k.r.setWidth(limita(k.r.width(), o.larguraMinima, o.larguraMaxima));
        k.r.setHeight(limita(k.r.height(), o.alturaMinima, o.alturaMaxima));
        preparaConteudo(k);
        medeConteudo(k);
        // Holders that move this control vertically follow the holder's final place.
        if (!o.nomeApoio.isEmpty()) {
            const QRectF a = geometriaApoio(o, irmaos);
            if (!a.isNull()) {
                // Relativo moves the control by how far the holder moved from its stored place: a
                // holder stored with its bottom at 50 that now ends at 80 shifts this control 30
                // down, and the left edge likewise.
                ObjetoRelatorio* apoio = ctx_.relatorio ? ctx_.relatorio->localiza(o.nomeApoio) : nullptr;
                // A holder not found in the report serves as its own stored place, so Relativo
                // gives no shift.
                const QRectF ad = apoio ? QRectF(apoio->esquerda, apoio->topo, apoio->largura, apoio->altura) : a;
                if (o.estiloApoio == EstiloApoio::Vertical)
                    k.r.moveTop(a.top());
                else if (o.estiloApoio == EstiloApoio::Relativo)
                    k.r.translate(a.left() - ad.left(), a.bottom() - ad.bottom());
            }
        }
        // Added only now, so a control never finds itself and later controls see its measured
        // place.
        irmaos.append(&k);
    }

    // The container grows to hold what grew; docked and bottom-anchored controls follow its height.
    double necessaria = 0;
    // Only free controls that are not bottom-anchored set the needed height; docked and
    // bottom-anchored ones follow it.
    for (const Colocacao& k : colocacoes)
        if (k.obj->encaixe == Encaixe::Nenhum && !k.obj->ancoraInferior)
            necessaria = std::max(necessaria, k.r.bottom());
    // Auto-sized bands take exactly the needed height; panels and fixed bands never go below the
    // drawing height.
    double altura = container.autoAjuste && container.tipo() != TipoObjeto::Painel ? necessaria
                                                                                   : std::max(alturaDesenho, necessaria);
    double topoLivre = 0, baseLivre = altura;
    for (Colocacao& k : colocacoes) {
        if (k.obj->encaixe == Encaixe::Topo) {
            // Top-docked controls stack down from 0 in child order.
            k.r.moveTop(topoLivre);
            topoLivre += k.r.height();
        }
    }
    // Bottom-docked controls stack upward in reverse child order, never above the top stack:
    // height 100 with bottom-docked 20 then 30 puts the 30 at 70 and the 20 at 50.
    for (auto it = colocacoes.rbegin(); it != colocacoes.rend(); ++it) {
        if (it->obj->encaixe == Encaixe::Base) {
            baseLivre = std::max(topoLivre, baseLivre - it->r.height());
            it->r.moveTop(baseLivre);
        }
    }
    // A top stack taller than the height makes the container grow to hold it.
    altura = std::max(altura, topoLivre);
    const double dh = altura - alturaDesenho;
    for (Colocacao& k : colocacoes) {
        const ObjetoRelatorio& o = *k.obj;
        if (o.encaixe == Encaixe::Esquerda || o.encaixe == Encaixe::Direita) {
            // Side-docked controls fill the space between the two stacks.
            k.r.moveTop(topoLivre);
            k.r.setHeight(std::max(0.0, baseLivre - topoLivre));
        } else if (o.ancoraInferior && dh != 0 && o.encaixe == Encaixe::Nenhum) {
            if (o.ancoraSuperior) k.r.setHeight(std::max(0.0, k.r.height() + dh));
            else k.r.moveTop(k.r.top() + dh);
        }
        // Any bottom-anchored control, docked or not, may push the height further.
        if (o.ancoraInferior)
            altura = std::max(altura, k.r.bottom());
    }

    BlocoBanda b;
    b.altura = altura;
    for (Colocacao& k : colocacoes) {
        emite(k, b);
        // Each child's final rectangle is returned with the items so it can be recorded when the
        // band is placed.
        b.geometrias.append({k.obj, k.r});
    }
    return b;
}

void LayoutBanda::emiteFundo(const ObjetoRelatorio& o, const QRectF& r, BlocoBanda& b) {
    // A shaded object first gets a borderless silver rectangle, then its background image
    // stretched over the whole box when it has one.
    if (ctx_.sombreado.value(&o)) {
        ItemPagina i;
        i.tipo = TipoItem::Retangulo;
        i.flags = FlagItem::Preenche | FlagItem::SemContorno;
        i.fundo = kPrata;
        i.x = float(r.x()); i.y = float(r.y()); i.w = float(r.width()); i.h = float(r.height());
        b.itens.append(i);
    }
    if (!o.fundo.isEmpty()) {
        ItemPagina i;
        i.tipo = TipoItem::Imagem;
        i.recurso = ctx_.destino->registraImagem(o.fundo);
        i.x = float(r.x()); i.y = float(r.y()); i.w = float(r.width()); i.h = float(r.height());
        b.itens.append(i);
    }
}

// Each border side becomes a line item of zero thickness: h is 0 for top and bottom, w is 0 for
// left and right.
void LayoutBanda::emiteBordas(const ObjetoRelatorio& o, const QRectF& r, BlocoBanda& b) {
    auto linha = [&](double x1, double y1, double x2, double y2) {
        ItemPagina i;
        i.tipo = TipoItem::Linha;
        i.x = float(x1); i.y = float(y1); i.w = float(x2 - x1); i.h = float(y2 - y1);
        b.itens.append(i);
    };
    if (o.bordaSuperior) linha(r.left(), r.top(), r.right(), r.top());
    if (o.bordaInferior) linha(r.left(), r.bottom(), r.right(), r.bottom());
    if (o.bordaEsquerda) linha(r.left(), r.top(), r.left(), r.bottom());
    if (o.bordaDireita) linha(r.right(), r.top(), r.right(), r.bottom());
}

// Writes a placement's page items and the line spans that keep a split band from cutting text;
// ResultadoBD controls are also listed for the caller.
void LayoutBanda::emite(Colocacao& k, BlocoBanda& b) {
    const Controle& c = *k.c;
    const TipoObjeto t = c.tipo();
    const QRectF& r = k.r;
    auto caixa = [&r](ItemPagina& i) {
        i.x = float(r.x()); i.y = float(r.y()); i.w = float(r.width()); i.h = float(r.height());
    };
    if (ehLinhaUnica(t)) {
        ItemPagina i;
        i.fonte = quint16(k.fonte);
        i.cor = ctx_.destino->fonte(k.fonte).cor;
        i.texto = k.texto;
        i.alinhamento = quint8(c.alinhamento);
        caixa(i);
        // folga is the spare width and sets where the text starts: box 100, text 60 gives offset
        // 20 centred and 40 right-aligned.
        const double folga = r.width() - k.larguraTexto;
        i.deslocamento = float(c.alinhamento == Alinhamento::Esquerda ? 0 : c.alinhamento == Alinhamento::Direita ? folga : folga / 2);
        // Clipped when the text is over half a pixel wider than the box, or when a fixed-size box
        // is shorter than one line.
        if (folga < -0.5 || (!c.autoAjuste && r.height() < ctx_.metricas(k.fonte).altura - 0.5))
            i.flags |= FlagItem::Recorta;
        if (k.totalPaginas)
            i.flags |= FlagItem::TotalPaginas;
        // An empty text draws nothing but still adds its line span and, for results, its entry.
        if (!i.texto.isEmpty())
            b.itens.append(i);
        b.linhas.append({r.top(), r.bottom()});
        if (t == TipoObjeto::ResultadoBD)
            b.resultados.append(&c);
    } else if (t == TipoObjeto::RotuloAngular) {
        const QFont& f = ctx_.qfont(k.fonte);
        const double h = ctx_.medidor.metricas(f).altura;
        const double a = qDegreesToRadians(double(c.angulo));
        // Where the text's top-left corner goes so that the turned text sits in the middle of the box.
        const double cx = k.larguraTexto / 2, cy = h / 2;
        const double rx = cx * std::cos(a) + cy * std::sin(a);
        const double ry = -cx * std::sin(a) + cy * std::cos(a);
        ItemPagina i;
        i.fonte = quint16(k.fonte);
        i.cor = ctx_.destino->fonte(k.fonte).cor;
        i.texto = k.texto;
        i.angulo = qint16(c.angulo);
        i.x = float(r.center().x() - rx);
        i.y = float(r.center().y() - ry);
        i.w = float(k.larguraTexto);
        i.h = float(h);
        if (!i.texto.isEmpty())
            b.itens.append(i);
    } else if (ehMemo(t)) {
        const double lh = ctx_.metricas(k.fonte).altura;
        double y = r.top();
        for (const QString& l : std::as_const(k.linhas)) {
            // Without autoAjuste, lines starting at the box bottom are not printed.
            if (y >= r.bottom() - 0.01 && !c.autoAjuste)
                break;
            // A line overhanging the bottom by over half a pixel is partial: alturaIntegral stops
            // at it, otherwise it is clipped to the height that fits.
            const bool parcial = y + lh > r.bottom() + 0.5;
            if (parcial && c.alturaIntegral)
                break;
            ItemPagina i;
            i.fonte = quint16(k.fonte);
            i.cor = ctx_.destino->fonte(k.fonte).cor;
            i.texto = l;
            i.alinhamento = quint8(c.alinhamento);
            i.x = float(r.x()); i.y = float(y); i.w = float(r.width()); i.h = float(lh);
            const double tw = ctx_.largura(k.fonte, l);
            const double folga = r.width() - tw;
            i.deslocamento = float(c.alinhamento == Alinhamento::Esquerda ? 0 : c.alinhamento == Alinhamento::Direita ? folga : folga / 2);
            if (parcial || folga < -0.5) {
                i.flags |= FlagItem::Recorta;
                if (parcial) i.h = float(std::max(0.0, r.bottom() - y));
            }
            if (!l.isEmpty())
                b.itens.append(i);
            // Every line, even an empty one, gives a span, so a page split falls only between
            // lines.
            b.linhas.append({y, y + lh});
            y += lh;
        }
    } else if (ehRico(t) && k.doc) {
        ItemPagina i;
        i.tipo = TipoItem::TextoRico;
        caixa(i);
        // The laid-out document is carried as HTML with the box it fills.
        i.texto = k.doc->toHtml();
        i.fonte = quint16(k.fonte);
        b.itens.append(i);
        // Line spans, so that a split never cuts a line of the document in half.
        for (QTextBlock bl = k.doc->begin(); bl.isValid(); bl = bl.next()) {
            const QRectF br = k.doc->documentLayout()->blockBoundingRect(bl);
            const QTextLayout* lay = bl.layout();
            for (int n = 0; lay && n < lay->lineCount(); ++n) {
                const QTextLine ln = lay->lineAt(n);
                const double topo = r.top() + br.top() + ln.y();
                // Lines starting below the box are left out and the last one is cut at the box
                // bottom.
                if (topo < r.bottom())
                    b.linhas.append({topo, std::min(r.bottom(), topo + ln.height())});
            }
        }
    } else if (t == TipoObjeto::Imagem || t == TipoObjeto::ImagemBD) {
        if (k.imagem >= 0) {
            ItemPagina i;
            i.tipo = TipoItem::Imagem;
            i.recurso = k.imagem;
            // Kept in proportion inside the box, centred.
            const QSizeF s = ctx_.tamanhosImagem.value(k.imagem).scaled(r.size(), Qt::KeepAspectRatio);
            i.x = float(r.x() + (r.width() - s.width()) / 2);
            i.y = float(r.y() + (r.height() - s.height()) / 2);
            i.w = float(s.width());
            i.h = float(s.height());
            b.itens.append(i);
        }
    } else if (t == TipoObjeto::CodigoBarras || t == TipoObjeto::CodigoBarrasBD) {
        ItemPagina i;
        i.tipo = TipoItem::CodigoBarras;
        caixa(i);
        i.texto = k.texto;
        // recurso carries the symbology and extra the caption setting of the barcode.
        i.recurso = int(c.simbologia);
        i.extra = quint8(c.legendaBarras);
        i.fonte = quint16(ctx_.fonte(c));
        if (!i.texto.isEmpty())
            b.itens.append(i);
    } else if (t == TipoObjeto::Desenho) {
        ItemPagina i;
        caixa(i);
        switch (c.forma) {
        case FormaDesenho::Retangulo:
        // Custom shapes are drawn as rectangles.
        case FormaDesenho::Personalizada: i.tipo = TipoItem::Retangulo; break;
        case FormaDesenho::Elipse: i.tipo = TipoItem::Elipse; break;
        case FormaDesenho::Triangulo: i.tipo = TipoItem::Triangulo; break;
        case FormaDesenho::Seta: i.tipo = TipoItem::Seta; break;
        case FormaDesenho::Linha:
            i.tipo = TipoItem::Linha;
            // Across the box through its middle: horizontal unless the box stands upright.
            if (r.width() >= r.height()) { i.y = float(r.center().y()); i.h = 0; }
            else { i.x = float(r.center().x()); i.w = 0; }
            break;
        }
        b.itens.append(i);
    } else if (t == TipoObjeto::Painel) {
        // The panel's background goes before its children, which are shifted from the panel's
        // coordinates into the container's; their results and geometries pass up too.
        emiteFundo(c, r, b);
        for (ItemPagina i : std::as_const(k.interno.itens)) {
            i.x += float(r.x());
            i.y += float(r.y());
            b.itens.append(i);
        }
        for (const auto& l : std::as_const(k.interno.linhas))
            b.linhas.append({l.first + r.y(), l.second + r.y()});
        b.resultados += k.interno.resultados;
        b.geometrias += k.interno.geometrias;
    }
    // Shapes get no border lines; every other kind may, even when it emitted nothing else.
    if (t != TipoObjeto::Desenho)
        emiteBordas(c, r, b);
}
