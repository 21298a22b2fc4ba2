/*
 * Builds the main query text from the builder's stored attributes and checks it first. Fields,
 * groupings and orderings must each be a whole field reference that the catalogue holds. The first
 * association names the FROM table, and each later one is a join of two references that adds one
 * new table as a LEFT JOIN. Filters go through CondicaoFiltro::escrita. The first value that fails
 * is reported through `recusado`, and no text comes back.
 */
#include "ComposicaoConsulta.h"

#include "CatalogoConsulta.h"
#include "CondicaoFiltro.h"
#include "ConstrutorConsulta.h"
#include "ReferenciaCampo.h"
#include "Sql.h"

namespace {

// Two references joined by an operator: "A"."X" = "B"."Y".
struct Juncao {
    ReferenciaCampo esquerda, direita;
};

// The left reference is read from the start and p ends just after it. Each operator is then tried
// with one blank on each side, and the rest must be a whole reference. For "A"."X" <> "B"."Y", " =
// " does not match at p and is skipped; " <> " matches and "B"."Y" becomes the right side.
std::optional<Juncao> juncao(const QString& texto) {
    qsizetype p = 0;
    const auto esquerda = ReferenciaCampo::le(texto, 0, &p);
    if (!esquerda)
        return std::nullopt;
    for (const QString& op : ConstrutorConsulta::operadoresAssociacao()) {
        const QString meio = QLatin1Char(' ') + op + QLatin1Char(' ');
        if (texto.mid(p, meio.size()) != meio)
            continue;
        const auto direita = ReferenciaCampo::inteira(texto.mid(p + meio.size()));
        if (direita)
            return Juncao{*esquerda, *direita};
    }
    return std::nullopt;
}

// Lines of one clause: its keyword, then each item on a line of its own after two blanks.
void clausula(QStringList& linhas, const QString& palavra, const QStringList& itens, const QString& entre) {
    // An empty list writes no clause at all, not even its keyword.
    if (itens.isEmpty())
        return;
    linhas << palavra + QLatin1Char(' ');
    for (qsizetype i = 0; i < itens.size(); ++i)
        linhas << QStringLiteral("  ") + itens[i] + (i + 1 < itens.size() ? entre : QString());
}

} // namespace

std::optional<QString> ComposicaoConsulta::tabelaAssociada(const QString& associacao,
                                                           const QStringList& presentes) {
    const auto j = juncao(associacao);
    if (!j)
        return std::nullopt;
    // The left table wins when it is new and also when both are present. With presentes [A],
    // "A"."X" = "B"."Y" yields B; with presentes [A, B] it yields A.
    if (!presentes.contains(j->esquerda.tabela))
        return j->esquerda.tabela;
    if (!presentes.contains(j->direita.tabela))
        return j->direita.tabela;
    return j->esquerda.tabela;
}

std::optional<QString> ComposicaoConsulta::texto(CatalogoConsulta& catalogo, QString* recusado) const {
    const auto recusa = [&](const QString& valor) -> std::optional<QString> {
        if (recusado)
            *recusado = valor;
        return std::nullopt;
    };
    // Fields, groupings and orderings are checked before anything is built, so the first bad value
    // stops the work.
    for (const QStringList* lista : {&campos, &agrupamentos, &ordenacao})
        for (const QString& v : *lista) {
            const auto r = ReferenciaCampo::inteira(v);
            if (!r || !catalogo.existe(*r))
                return recusa(v);
        }

    QStringList de;
    QStringList presentes;
    for (qsizetype i = 0; i < associacoes.size(); ++i) {
        const QString& a = associacoes[i];
        // The first association is only a table name and opens the FROM clause.
        if (i == 0) {
            if (!catalogo.existeTabela(a))
                return recusa(a);
            de << Sql::nomeSql(a);
            presentes << a;
            continue;
        }
        const auto j = juncao(a);
        if (!j || !catalogo.existe(j->esquerda) || !catalogo.existe(j->direita))
            return recusa(a);
        // tabelaAssociada parses the same text that juncao has just accepted, so a value always
        // comes back here. The table is added to presentes so that later joins see it.
        const QString tabela = *tabelaAssociada(a, presentes);
        de << QStringLiteral("LEFT JOIN ") + Sql::nomeSql(tabela) + QStringLiteral(" ON ") + a;
        presentes << tabela;
    }

    QStringList condicoes;
    for (const QString& f : filtros) {
        const auto c = CondicaoFiltro::escrita(f, catalogo);
        if (!c)
            return recusa(f);
        condicoes << *c;
    }

    QStringList linhas;
    clausula(linhas, QStringLiteral("SELECT"), campos, QStringLiteral(", "));
    clausula(linhas, QStringLiteral("FROM"), de, QString());
    clausula(linhas, QStringLiteral("WHERE"), condicoes, QStringLiteral(" AND "));
    clausula(linhas, QStringLiteral("GROUP BY"), agrupamentos, QStringLiteral(", "));
    clausula(linhas, QStringLiteral("ORDER BY"), ordenacao, QStringLiteral(", "));
    // trimmed only takes the blanks off the two ends of the whole text; the blank after each
    // keyword inside the text stays.
    return linhas.join(QLatin1Char('\n')).trimmed();
}
