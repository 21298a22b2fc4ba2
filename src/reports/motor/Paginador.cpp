/*
 * Turns a report definition and its data cursors into a list of pages. prepara walks each chained
 * report in turn, and for each one preparaSegmento resets the shared print context, opens the
 * first page, walks the rows, prints the summary and closes the last page. The row walk is
 * recursive: percorre reads one cursor level and hands each run of equal break keys to
 * imprimeGrupo and each master row to imprimeSubDetalhe, which both call percorre again for their
 * own level. The page being built, the position y_, the bottom limit limite_ and the pending-break
 * flag are member state that all these methods read and move, so they assume preparaSegmento has
 * set the segment up first.
 */
#include "Paginador.h"

#include "Banda.h"
#include "Controle.h"
#include "CursorSql.h"
#include "Grupo.h"
#include "Relatorio.h"
#include "RelatorioPreparado.h"
#include "Sessao.h"
#include "Sql.h"
#include "SubDetalhe.h"

#include <QSet>
#include <algorithm>

namespace {

// Cap on how many chained reports one prepara call lays out; with the set of reports already seen,
// it ends a chain that loops back on itself.
constexpr int kMaximoEncadeados = 32;

// Detail-grid bands count as bands everywhere here, so tipoDe may be applied to both kinds.
bool ehBanda(const ObjetoRelatorio& o) {
    return o.tipo() == TipoObjeto::Banda || o.tipo() == TipoObjeto::GradeDetalhe;
}

// Precondition: ehBanda(o) is true, since the cast is unchecked.
TipoBanda tipoDe(const ObjetoRelatorio& o) {
    return static_cast<const Banda&>(o).tipoBanda;
}

// Band types printed before a container's rows; ehFechamento below gives those printed after them.
bool ehAbertura(TipoBanda t) {
    return t == TipoBanda::Cabecalho || t == TipoBanda::Titulo || t == TipoBanda::CabecalhoColuna;
}

bool ehFechamento(TipoBanda t) {
    return t == TipoBanda::Rodape || t == TipoBanda::Sumario || t == TipoBanda::RodapeColuna;
}

// Where a DBResult takes its rows from: the nearest sub-detail or report above its parent.
const ObjetoRelatorio* dadosDe(const ObjetoRelatorio& c) {
    // Starts at the grandparent, so the control's own holder is skipped; a control with no parent,
    // or with no sub-detail or report above, gets nullptr.
    for (const ObjetoRelatorio* o = c.pai() ? c.pai()->pai() : nullptr; o; o = o->pai())
        if (o->tipo() == TipoObjeto::SubDetalhe || o->tipo() == TipoObjeto::Relatorio)
            return o;
    return nullptr;
}

// Walks the whole tree below o and files each ResultadoBD control under the container whose rows
// feed it; controls without such a container are left out, so acumula never adds to them.
void coletaResultados(const ObjetoRelatorio& o, QHash<const ObjetoRelatorio*, QList<const Controle*>>& r) {
    for (const auto& f : o.filhos()) {
        if (f->tipo() == TipoObjeto::ResultadoBD)
            if (const ObjetoRelatorio* d = dadosDe(*f))
                r[d].append(static_cast<const Controle*>(f.get()));
        coletaResultados(*f, r);
    }
}

// One value per break field in camposQuebra order; a field the source lacks yields an invalid
// QVariant, so it still takes its slot and keys keep the same length.
QVariantList chave(const Grupo& g, const FonteDados& f) {
    QVariantList r;
    for (const QString& c : g.camposQuebra)
        r << f.valor(c).value_or(QVariant());
    return r;
}

// Null and invalid values count as equal here, and non-null values that differ as QVariants still
// match when their text does, so an integer 5 and the string "5" make the same key.
bool mesmaChave(const QVariantList& a, const QVariantList& b) {
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        const bool na = a[i].isNull() || !a[i].isValid(), nb = b[i].isNull() || !b[i].isValid();
        if (na != nb || (!na && a[i] != b[i] && a[i].toString() != b[i].toString()))
            return false;
    }
    return true;
}

} // namespace

// ctx_ is declared before layout_ in the class, so it is already constructed when layout_ is built
// from it.
Paginador::Paginador(RelatorioPreparado& destino) : destino_(destino), layout_(ctx_) {
    ctx_.destino = &destino_;
}

Paginador::~Paginador() = default;

std::vector<const ObjetoRelatorio*> Paginador::ordenados(const ObjetoRelatorio& c) {
    // Bands and containers print in the order they stand in the layout (top first); at the same top,
    // in the order they were created.
    std::vector<const ObjetoRelatorio*> r;
    for (const auto& f : c.filhos())
        if (f->ehContainer() && f->visivel)
            r.push_back(f.get());
    std::stable_sort(r.begin(), r.end(), [](auto* a, auto* b) { return a->topo < b->topo; });
    return r;
}

// Objects printed once per data row: detail bands, groups and sub-details. Every other band
// belongs to headers, footers or the summary.
bool Paginador::ehDeRegistro(const ObjetoRelatorio& o) {
    if (ehBanda(o))
        return tipoDe(o) == TipoBanda::Detalhe;
    return o.tipo() == TipoObjeto::Grupo || o.tipo() == TipoObjeto::SubDetalhe;
}

// Each chained report is one segment with its own page numbering. A Parado thrown from
// finalizaPagina lands here, and the pages added so far stay in destino_.
void Paginador::prepara(Relatorio& relatorio) {
    QSet<const Relatorio*> vistos;
    Relatorio* r = &relatorio;
    int segmento = 0;
    if (destino_.titulo.isEmpty())
        destino_.titulo = relatorio.nome;
    try {
        while (r && !vistos.contains(r) && segmento < kMaximoEncadeados) {
            vistos.insert(r);
            preparaSegmento(*r, segmento++);
            r = r->proximo.get();
        }
    } catch (const Parado&) {
        cancelado_ = true;
    }
}

// Page width minus the left and right margins, never below 1 px, so band layout and grid cell
// widths stay positive.
double Paginador::larguraUtil() const {
    const QSizeF p = relatorio_->tamanhoPagina();
    return std::max(1.0, p.width() - mmParaPx(relatorio_->margemEsquerda) - mmParaPx(relatorio_->margemDireita));
}

// Clears what a previous segment left: page count, accumulators, recorded geometry, shading,
// formulas, the ResultadoBD map (rebuilt for this report) and the sub-details' SQL cursors.
void Paginador::preparaSegmento(Relatorio& r, int segmento) {
    relatorio_ = &r;
    segmento_ = segmento;
    ctx_.relatorio = &r;
    ctx_.pagina = 0;
    ctx_.momento = sessao().relogio.agora();
    ctx_.acumuladores.clear();
    ctx_.geometria.clear();
    ctx_.sombreado.clear();
    ctx_.formulas.clear();
    ctx_.dados.clear();
    resultados_.clear();
    cursores_.clear();
    coletaResultados(r, resultados_);
    grade_ = {};
    quebraPendente_ = false;

    // principal lives on this stack frame, so its entry in ctx_.dados is removed at the end,
    // before the pointer would dangle.
    FonteDados principal(r.dados.get());
    ctx_.dados.insert(&r, &principal);
    if (r.dados)
        r.dados->primeiro();

    iniciaPagina();
    // Without a data cursor the per-row objects print once, as for a single row.
    if (r.dados) {
        percorre(r, principal, [] { return true; });
    } else {
        for (const ObjetoRelatorio* o : ordenados(r))
            if (ehDeRegistro(*o))
                imprimeFilho(*o, principal);
    }
    // The summary reads the row last stored by guarda, the last row walked, instead of the cursor
    // that is now past the end.
    principal.usaGuardada(true);
    for (const ObjetoRelatorio* o : ordenados(r))
        if (ehBanda(*o) && tipoDe(*o) == TipoBanda::Sumario)
            imprimeBanda(static_cast<const Banda&>(*o));
    finalizaPagina();
    ctx_.dados.clear();
}

void Paginador::iniciaPagina() {
    // Page numbers count from 1 within each segment, since preparaSegmento sets ctx_.pagina to 0.
    ++ctx_.pagina;
    grade_ = {};
    const QSizeF tamanho = relatorio_->tamanhoPagina();
    pagina_ = PaginaRelatorio{};
    pagina_.numero = ctx_.pagina;
    pagina_.segmento = segmento_;
    pagina_.largura = float(tamanho.width());
    pagina_.altura = float(tamanho.height());
    // The background is the page's first item, so everything drawn later in list order covers it.
    if (!relatorio_->fundo.isEmpty()) {
        ItemPagina i;
        i.tipo = TipoItem::Imagem;
        i.recurso = destino_.registraImagem(relatorio_->fundo);
        i.w = pagina_.largura;
        i.h = pagina_.altura;
        pagina_.itens.append(i);
    }
    y_ = mmParaPx(relatorio_->margemSuperior);
    // Room kept for the page footers and column footers, measured as they would print now.
    double reservado = 0;
    // Each footer counts once per copy: a 40 px footer with copias 2 reserves 80 px.
    for (const ObjetoRelatorio* o : ordenados(*relatorio_))
        if (ehBanda(*o) && (tipoDe(*o) == TipoBanda::Rodape || tipoDe(*o) == TipoBanda::RodapeColuna))
            reservado += layout_.monta(*o, larguraUtil()).altura * std::max(1, static_cast<const Banda*>(o)->copias);
    limite_ = tamanho.height() - mmParaPx(relatorio_->margemInferior) - reservado;

    // moldura_ lets headers go straight onto the page without break checks, which would otherwise
    // call novaPagina from inside iniciaPagina.
    moldura_ = true;
    const auto bandas = ordenados(*relatorio_);
    for (TipoBanda t : {TipoBanda::Cabecalho, TipoBanda::Titulo, TipoBanda::CabecalhoColuna}) {
        // The title band prints only on each segment's first page.
        if (t == TipoBanda::Titulo && ctx_.pagina != 1)
            continue;
        for (const ObjetoRelatorio* o : bandas)
            if (ehBanda(*o) && tipoDe(*o) == t)
                imprimeBanda(static_cast<const Banda&>(*o));
    }
    moldura_ = false;
    // These mark the page as empty below its headers, so a break-before on the first content band
    // does not leave a page holding only headers.
    topoConteudo_ = y_;
    conteudoNaPagina_ = false;
}

void Paginador::finalizaPagina() {
    // An open grid is closed first, so y_ is below its lowest cell before the column footers
    // follow the content.
    fechaGrade();
    moldura_ = true;
    const auto bandas = ordenados(*relatorio_);
    for (const ObjetoRelatorio* o : bandas)
        if (ehBanda(*o) && tipoDe(*o) == TipoBanda::RodapeColuna)
            imprimeBanda(static_cast<const Banda&>(*o));
    double altura = 0;
    QList<std::pair<const Banda*, QList<BlocoBanda>>> rodapes;
    for (const ObjetoRelatorio* o : bandas) {
        if (!ehBanda(*o) || tipoDe(*o) != TipoBanda::Rodape)
            continue;
        const Banda& b = static_cast<const Banda&>(*o);
        QList<BlocoBanda> blocos;
        // Every copy is laid out before any is placed, because their total height decides where
        // the first one starts.
        for (int c = 1; c <= std::max(1, b.copias); ++c) {
            ctx_.copia = c;
            if (b.sombreamentoAlternado)
                ctx_.sombreado[&b] = !ctx_.sombreado.value(&b);
            blocos.append(layout_.monta(b, larguraUtil()));
            altura += blocos.last().altura;
        }
        rodapes.append({&b, blocos});
    }
    ctx_.copia = 1;
    // Footers sit against the bottom margin, or directly under the content when y_ is already
    // lower than that.
    y_ = std::max(y_, pagina_.altura - mmParaPx(relatorio_->margemInferior) - altura);
    for (auto& [b, blocos] : rodapes)
        for (BlocoBanda& bl : blocos)
            coloca(std::move(bl), mmParaPx(relatorio_->margemEsquerda));
    moldura_ = false;

    // The report's own border lines frame the printable area.
    const Relatorio& r = *relatorio_;
    const double x0 = mmParaPx(r.margemEsquerda), y0 = mmParaPx(r.margemSuperior);
    const double x1 = pagina_.largura - mmParaPx(r.margemDireita), y1 = pagina_.altura - mmParaPx(r.margemInferior);
    // Takes two end points and stores the first one, with the offset to the second as w and h.
    auto linha = [&](double a, double b, double c, double d) {
        ItemPagina i;
        i.tipo = TipoItem::Linha;
        i.x = float(a); i.y = float(b); i.w = float(c - a); i.h = float(d - b);
        pagina_.itens.append(i);
    };
    if (r.bordaSuperior) linha(x0, y0, x1, y0);
    if (r.bordaInferior) linha(x0, y1, x1, y1);
    if (r.bordaEsquerda) linha(x0, y0, x0, y1);
    if (r.bordaDireita) linha(x1, y0, x1, y1);

    destino_.adicionaPagina(pagina_);
    pagina_.itens.clear();
    // paginasProntas_ is not reset per segment, so progresso receives the count over all chained
    // reports.
    ++paginasProntas_;
    if (sessao().Cancelado || (progresso && !progresso(paginasProntas_)))
        throw Parado{};
}

void Paginador::novaPagina() {
    finalizaPagina();
    // The requested break has just happened, so the pending flag is dropped.
    quebraPendente_ = false;
    iniciaPagina();
}

// Adds the current row's value for each ResultadoBD control fed by this container; confirma
// restarts a control's accumulator once a block showing it is placed.
void Paginador::acumula(const ObjetoRelatorio& dados, FonteDados& f) {
    auto it = resultados_.constFind(&dados);
    if (it == resultados_.constEnd())
        return;
    for (const Controle* c : *it)
        ctx_.acumuladores[c].adiciona(ctx_.valor(*c));
    (void)f;
}

void Paginador::percorre(const ObjetoRelatorio& c, FonteDados& f, const std::function<bool()>& continua) {
    const auto filhos = ordenados(c);
    std::vector<const ObjetoRelatorio*> deRegistro;
    for (const ObjetoRelatorio* o : filhos)
        if (ehDeRegistro(*o))
            deRegistro.push_back(o);
    // Only the first group among the per-row children walks the rows; groups after it are skipped
    // in the loop below.
    auto grupo = std::find_if(deRegistro.begin(), deRegistro.end(), [](auto* o) { return o->tipo() == TipoObjeto::Grupo; });
    // The data container this level reads: the report or the sub-detail above (groups pass through).
    const ObjetoRelatorio* dono = &c;
    while (dono && dono->tipo() == TipoObjeto::Grupo)
        dono = dono->pai();
    CursorDados* cursor = f.cursor();
    // With a group, rows advance inside imprimeGrupo's nested walk; without one, this loop
    // advances the cursor itself. continua carries the key checks of every enclosing group, so a
    // change at any outer level ends this walk. Example: keys A, A, B give two passes, the first
    // printing two rows.
    while (cursor && !cursor->fim() && continua()) {
        if (grupo != deRegistro.end()) {
            // One iteration of this level is one run of the (first) group.
            f.guarda();
            for (auto it = deRegistro.begin(); it != grupo; ++it)
                imprimeFilho(**it, f);
            imprimeGrupo(static_cast<const Grupo&>(**grupo), f, continua);
            // The nested walk stored each row as it passed, so children after the group read the
            // run's last row, not the next run's first row now under the cursor.
            f.usaGuardada(true);
            for (auto it = grupo + 1; it != deRegistro.end(); ++it)
                if ((*it)->tipo() != TipoObjeto::Grupo)
                    imprimeFilho(**it, f);
            f.usaGuardada(false);
        } else {
            // Stored before printing, so footers and summaries printed later can read this row.
            f.guarda();
            acumula(*dono, f);
            for (const ObjetoRelatorio* o : deRegistro)
                imprimeFilho(*o, f);
            cursor->proximo();
        }
    }
}

void Paginador::imprimeFilho(const ObjetoRelatorio& o, FonteDados& f) {
    switch (o.tipo()) {
    case TipoObjeto::Banda:
    case TipoObjeto::GradeDetalhe:
        imprimeBanda(static_cast<const Banda&>(o));
        break;
    case TipoObjeto::SubDetalhe:
        imprimeSubDetalhe(static_cast<const SubDetalhe&>(o), f);
        break;
    case TipoObjeto::Grupo: {
        // A group without rows to walk (no data, or a second group on the same level): its bands
        // print once for the current row.
        const Grupo& g = static_cast<const Grupo&>(o);
        // A break-before is skipped while the page has no content, so it never produces an empty
        // page.
        if (g.quebraPagina == QuebraPagina::Antes && conteudoNaPagina_)
            novaPagina();
        imprimeBandas(g, true);
        for (const ObjetoRelatorio* x : ordenados(g))
            if (ehDeRegistro(*x))
                imprimeFilho(*x, f);
        imprimeBandas(g, false);
        // The break is deferred to the next band printed, so nothing following leaves a blank page
        // at the end.
        if (g.quebraPagina == QuebraPagina::Depois)
            quebraPendente_ = true;
        break;
    }
    default:
        break;
    }
}

void Paginador::imprimeBandas(const ObjetoRelatorio& c, bool abertura) {
    for (const ObjetoRelatorio* o : ordenados(c))
        if (ehBanda(*o) && (abertura ? ehAbertura(tipoDe(*o)) : ehFechamento(tipoDe(*o))))
            imprimeBanda(static_cast<const Banda&>(*o));
}

void Paginador::imprimeGrupo(const Grupo& g, FonteDados& f, const std::function<bool()>& continua) {
    if (g.quebraPagina == QuebraPagina::Antes && conteudoNaPagina_)
        novaPagina();
    // The key comes from the run's first row; the nested walk goes on while each following row has
    // the same key and the enclosing condition holds.
    const QVariantList k = chave(g, f);
    imprimeBandas(g, true);
    percorre(g, f, [&] { return continua() && mesmaChave(k, chave(g, f)); });
    f.usaGuardada(true);
    imprimeBandas(g, false);
    f.usaGuardada(false);
    if (g.quebraPagina == QuebraPagina::Depois)
        quebraPendente_ = true;
}

void Paginador::imprimeSubDetalhe(const SubDetalhe& s, FonteDados& mestre) {
    // A sub-detail with SQL but no cursor of its own gets one CursorSql, made on first use in this
    // segment and refiltered for every master row.
    std::shared_ptr<CursorDados> cursor = s.dados;
    if (!cursor && !s.sql.trimmed().isEmpty()) {
        auto it = cursores_.find(&s);
        if (it == cursores_.end())
            it = cursores_.insert(&s, std::make_shared<CursorSql>(s.sql, Sql::banco()));
        cursor = *it;
    }
    if (s.quebraPagina == QuebraPagina::Antes && conteudoNaPagina_)
        novaPagina();
    FonteDados fs(cursor.get());
    if (cursor) {
        // Filter values come from the master's current row; the detail side uses camposLigados, or
        // the master names when camposLigados is empty, and no master fields means no filter.
        QVariantList valores;
        for (const QString& c : s.camposMestre)
            valores << mestre.valor(c).value_or(QVariant());
        cursor->filtra(s.camposMestre.isEmpty() ? QStringList() : (s.camposLigados.isEmpty() ? s.camposMestre : s.camposLigados),
                       s.camposMestre.isEmpty() ? QVariantList() : valores);
        cursor->primeiro();
    }
    // The previous source for this sub-detail is restored afterwards, so a re-entered sub-detail
    // gets its outer source back.
    FonteDados* anterior = ctx_.dados.value(&s);
    ctx_.dados.insert(&s, &fs);
    const int paginaInicio = ctx_.pagina;
    const double yInicio = y_;
    imprimeBandas(s, true);
    if (cursor) {
        percorre(s, fs, [] { return true; });
    } else {
        for (const ObjetoRelatorio* o : ordenados(s))
            if (ehDeRegistro(*o))
                imprimeFilho(*o, fs);
    }
    fs.usaGuardada(true);
    imprimeBandas(s, false);
    fechaGrade();
    // A sub-detail with a minimum height takes at least that much room (on the page it started).
    if (s.alturaMinima > 0 && ctx_.pagina == paginaInicio && y_ - yInicio < s.alturaMinima)
        y_ = std::min(limite_, yInicio + s.alturaMinima);
    if (anterior) ctx_.dados.insert(&s, anterior);
    else ctx_.dados.remove(&s);
    if (s.quebraPagina == QuebraPagina::Depois)
        quebraPendente_ = true;
}

// Runs when a block is placed: accumulators of the ResultadoBD controls it showed restart, and the
// positions of objects laid out in it are recorded.
void Paginador::confirma(const BlocoBanda& b) {
    for (const Controle* c : b.resultados)
        ctx_.acumuladores.remove(c);
    for (const auto& [o, r] : b.geometrias)
        ctx_.geometria.insert(o, r);
}

// Item coordinates are relative to the block until here; they are shifted to page coordinates and
// moved out of bloco into the page.
void Paginador::colocaEm(BlocoBanda& bloco, double x, double y) {
    for (ItemPagina& i : bloco.itens) {
        i.x += float(x);
        i.y += float(y);
        pagina_.itens.append(std::move(i));
    }
    confirma(bloco);
}

// Places the block at the current y_ and moves y_ down by its height.
void Paginador::coloca(BlocoBanda bloco, double x) {
    colocaEm(bloco, x, y_);
    y_ += bloco.altura;
}
