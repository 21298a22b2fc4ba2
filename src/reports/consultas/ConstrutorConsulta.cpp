/*
 * Commands of a report's query builder, stored as rows of relatributorelatorio keyed by idtipo
 * (the Tipo kind) and idrelatorio (id_). Each row's valor holds the text of a field reference, an
 * association, a filter condition or a table name, and ordem holds the grid order for fields,
 * associations and orderings. The New* commands check what was chosen against CatalogoConsulta and
 * the rows already stored, tell the user why they refuse through the session's dialogs, and insert
 * through adiciona. Excluir and Mover keep ordem running 1, 2, 3 … GeraSQL hands all five lists to
 * ComposicaoConsulta to build the query.
 */
#include "ConstrutorConsulta.h"

#include "CatalogoConsulta.h"
#include "ColunasConsulta.h"
#include "ComposicaoConsulta.h"
#include "CondicaoFiltro.h"
#include "Dialogos.h"
#include "ReferenciaCampo.h"
#include "Sessao.h"
#include "Sql.h"

namespace {

void informa(const QString& texto) {
    sessao().dialogos->informacao(texto);
}

// Fields, associations and orderings keep their order in ordem; filters and groupings are listed
// in the order they were added.
bool ordenado(int tipo) {
    return tipo == ConstrutorConsulta::Campos || tipo == ConstrutorConsulta::Associacoes ||
           tipo == ConstrutorConsulta::Ordenacao;
}

// An empty string comes back when the text does not start with a reference.
QString tabelaDe(const QString& referencia) {
    const auto r = ReferenciaCampo::le(referencia);
    return r ? r->tabela : QString();
}

// Rows of a kind in grid order: by `ordem` where it is kept, otherwise as added.
QList<ConstrutorConsulta::Atributo> le(qint64 idRelatorio, int tipo) {
    // For ordered kinds, rows that share an ordem are listed by id, so the order stays stable.
    QSqlQuery q = Sql::executa(QStringLiteral("select id, ordem, valor from relatributorelatorio where idtipo = ? "
                                              "and idrelatorio = ? order by ") +
                                   (ordenado(tipo) ? QStringLiteral("ordem, id") : QStringLiteral("id")),
                               {tipo, idRelatorio});
    QList<ConstrutorConsulta::Atributo> linhas;
    while (q.next())
        linhas << ConstrutorConsulta::Atributo{q.value(0).toLongLong(), q.value(1).toInt(), Sql::texto(q.value(2))};
    return linhas;
}

} // namespace

QList<ConstrutorConsulta::Atributo> ConstrutorConsulta::atributos(int tipo) const {
    return le(id_, tipo);
}

QStringList ConstrutorConsulta::valores(int tipo) const {
    QStringList v;
    for (const Atributo& a : le(id_, tipo))
        v << a.valor;
    return v;
}

QStringList ConstrutorConsulta::camposSelecionados() const {
    return valores(Campos);
}

QStringList ConstrutorConsulta::listaCampos(int tipo) const {
    const QStringList campos = camposSelecionados();
    if (campos.isEmpty()) {
        // Any kind other than Filtros or Agrupamentos gets the ordering wording.
        const QString alvo = tipo == Filtros        ? QStringLiteral("nos filtros")
                             : tipo == Agrupamentos ? QStringLiteral("nos agrupamentos")
                                                    : QStringLiteral("na ordenação");
        informa(QStringLiteral("Não foram selecionadas tabelas e campos a serem utilizados ") + alvo +
                QLatin1Char('!'));
    }
    return campos;
}

QStringList ConstrutorConsulta::colunas(const QString& tabela) {
    QStringList nomes;
    // Prepares a select on the table at every call; only the field names are kept.
    for (const ColunaConsulta& c : ColunasConsulta::daTabela(tabela))
        nomes << c.campo;
    return nomes;
}

ConstrutorConsulta::ListasAssociacao ConstrutorConsulta::VerTabelasAssociacoes() const {
    ListasAssociacao l;
    QStringList campos = camposSelecionados();
    if (campos.isEmpty()) {
        informa(QStringLiteral("Não foram selecionadas tabelas e campos para compor os dados para o relatório!"));
        return l;
    }
    // After the sort the tables follow the sorted references, each named once.
    campos.sort();
    QStringList tabelas;
    for (const QString& c : std::as_const(campos)) {
        const QString t = tabelaDe(c);
        if (!t.isEmpty() && !tabelas.contains(t))
            tabelas << t;
    }
    // idtipo 2 is Associacoes. Without any association the left list offers table names only, so
    // the first association can name the FROM table.
    l.temAssociacao = Sql::existe(
        QStringLiteral("select first 1 id from relatributorelatorio where idtipo = 2 and idrelatorio = ?"), {id_});
    if (!l.temAssociacao) {
        l.esquerda = tabelas;
        return l;
    }
    // One daTabelas call describes every table in a single transaction. The lists come back in the
    // order of `tabelas`, so descritas[i] belongs to tabelas[i].
    const QList<QList<ColunaConsulta>> descritas = ColunasConsulta::daTabelas(tabelas);
    for (qsizetype i = 0; i < tabelas.size(); ++i)
        for (const ColunaConsulta& c : descritas[i])
            l.esquerda << ReferenciaCampo{tabelas[i], c.campo}.texto();
    return l;
}

QStringList ConstrutorConsulta::direita(const QStringList& esquerda, const QString& escolhida) {
    QStringList d = esquerda;
    // removeAll drops every copy of the choice, so a side cannot be joined to itself.
    d.removeAll(escolhida);
    return d;
}

QStringList ConstrutorConsulta::elementos(const QString& campo) const {
    QStringList e = camposSelecionados();
    e.removeAll(campo);
    // The field itself is left out, so a filter never compares a field with itself.
    return e + CondicaoFiltro::marcadores();
}

QStringList ConstrutorConsulta::operadoresFiltro() {
    return {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral(">"),
            QStringLiteral(">="), QStringLiteral("<"), QStringLiteral("<=")};
}

QStringList ConstrutorConsulta::operadoresAssociacao() {
    return {QStringLiteral("="), QStringLiteral("<>")};
}

ConstrutorConsulta::Resultado ConstrutorConsulta::adiciona(int tipo, const QString& valor, const QString& duplicado,
                                                           Foco foco) {
    // confirma is only reached after the insert, so a refused duplicate writes nothing.
    Transacao t;
    // The values are compared here rather than in SQL: they are text blobs.
    if (valores(tipo).contains(valor)) {
        informa(duplicado);
        return {false, foco};
    }
    int ordem = 0;
    if (ordenado(tipo)) {
        const QVariant maior = Sql::valor(
            QStringLiteral("select max(ordem) from relatributorelatorio where idtipo = ? and idrelatorio = ?"),
            {tipo, id_});
        // The row goes after the last one: ordens 1, 2, 3 give 4, and an empty list gives 1.
        // Filters and groupings keep ordem 0.
        ordem = maior.isNull() ? 1 : maior.toInt() + 1;
    }
    Sql::executa(QStringLiteral("insert into relatributorelatorio (idtipo, idrelatorio, ordem, valor) "
                                "values (?, ?, ?, ?)"),
                 {tipo, id_, ordem, valor});
    t.confirma();
    return {true, Foco::Nenhum};
}

ConstrutorConsulta::Resultado ConstrutorConsulta::NovoCampo(const QString& tabela, const QString& coluna) {
    CatalogoConsulta catalogo;
    if (!catalogo.existeTabela(tabela)) {
        informa(QStringLiteral("Selecione uma tabela!"));
        return {false, Foco::Tabela};
    }
    // The column must be one that the catalogue lists for that table, which rejects a column left
    // over from another table.
    if (!catalogo.colunas(tabela).contains(coluna)) {
        informa(QStringLiteral("Selecione um campo!"));
        return {false, Foco::Campo};
    }
    return adiciona(Campos, ReferenciaCampo{tabela, coluna}.texto(),
                    QStringLiteral("Este campo ja foi adicionado anteriormente!"), Foco::Campo);
}

ConstrutorConsulta::Resultado ConstrutorConsulta::NovaAssociacao(const QString& esquerda, const QString& operador,
                                                                 const QString& direita) {
    CatalogoConsulta catalogo;
    const QStringList anteriores = valores(Associacoes);
    if (anteriores.isEmpty()) {
        // The first association names the table of the FROM clause.
        if (!catalogo.existeTabela(esquerda)) {
            informa(QStringLiteral("Selecione a tabela de referência!"));
            return {false, Foco::Esquerda};
        }
        return adiciona(Associacoes, esquerda,
                        QStringLiteral("Esta associação entre tabelas ja foi adicionado anteriormente!"),
                        Foco::Esquerda);
    }
    const auto e = ReferenciaCampo::inteira(esquerda);
    if (!e || !catalogo.existe(*e)) {
        informa(QStringLiteral("Selecione a tabela de referência!"));
        return {false, Foco::Esquerda};
    }
    // A join needs both sides: a lone reference would make "LEFT JOIN t ON "t"."c"".
    const auto d = ReferenciaCampo::inteira(direita);
    if (!d || !catalogo.existe(*d) || direita == esquerda) {
        informa(QStringLiteral("Selecione o campo da tabela a ser associada!"));
        return {false, Foco::Direita};
    }
    if (!operadoresAssociacao().contains(operador.trimmed())) {
        informa(QStringLiteral("Defina o tipo de associação entre as tabelas!"));
        return {false, Foco::Operador};
    }
    // The operator is trimmed and put between single blanks, which is the form that juncao looks
    // for when the query is built.
    const QString valor = esquerda + QLatin1Char(' ') + operador.trimmed() + QLatin1Char(' ') + direita;
    const QString duplicada = QStringLiteral("Esta associação entre tabelas ja foi adicionado anteriormente!");
    if (anteriores.contains(valor)) {
        informa(duplicada);
        return {false, Foco::Esquerda};
    }
    // The tables already in the query are rebuilt by replaying the stored joins in order, from the
    // FROM table on.
    QStringList presentes{anteriores.first()};
    for (qsizetype i = 1; i < anteriores.size(); ++i)
        if (const auto t = ComposicaoConsulta::tabelaAssociada(anteriores[i], presentes))
            presentes << *t;
    const bool temE = presentes.contains(e->tabela), temD = presentes.contains(d->tabela);
    // Exactly one side must be new. With presentes [A, B], "B"."K" = "C"."K" is taken, "A"."X" =
    // "B"."Y" is refused because both tables are present, and "C"."X" = "D"."Y" is refused because
    // neither is.
    if (temE == temD) {
        informa(temE ? QStringLiteral("As duas tabelas já fazem parte da consulta!")
                     : QStringLiteral("Uma das tabelas associadas deve já fazer parte da consulta!"));
        return {false, Foco::Direita};
    }
    return adiciona(Associacoes, valor, duplicada, Foco::Esquerda);
}

ConstrutorConsulta::Resultado ConstrutorConsulta::NovoFiltro(const QString& campo, const QString& operador,
                                                             const QString& elemento) {
    const QStringList campos = camposSelecionados();
    const auto r = ReferenciaCampo::inteira(campo);
    CatalogoConsulta catalogo;
    // The field must be selected, be a whole reference and exist in the catalogue, so that the
    // filter always refers to a column of the query.
    if (!r || !campos.contains(campo) || !catalogo.existe(*r)) {
        informa(QStringLiteral("Selecione a tabela e campo a serem utilizados no filtro!"));
        return {false, Foco::Campo};
    }
    if (!operadoresFiltro().contains(operador.trimmed())) {
        informa(QStringLiteral("Selecione o tipo de filtro!"));
        return {false, Foco::Operador};
    }
    if (elemento.trimmed().isEmpty()) {
        informa(QStringLiteral("Informe o elemento do filtro!"));
        return {false, Foco::Elemento};
    }
    // The column's type decides the quoting; a column that cannot be described ends the command with
    // the database's error and nothing added.
    const QList<ColunaConsulta> desc = ColunasConsulta::daConsulta(
        QStringLiteral("select ") + Sql::nomeSql(r->coluna) + QStringLiteral(" from ") + Sql::nomeSql(r->tabela));
    // When the description returns no column, value(0) gives a default ColunaConsulta. monta
    // returns nullopt only for a constant on a number column.
    const auto condicao = CondicaoFiltro::monta(*r, desc.value(0), operador, elemento, campos);
    if (!condicao) {
        informa(QStringLiteral("Informe um número como elemento do filtro!"));
        return {false, Foco::Elemento};
    }
    return adiciona(Filtros, *condicao, QStringLiteral("Este filtro ja foi adicionado anteriormente!"), Foco::Campo);
}

ConstrutorConsulta::Resultado ConstrutorConsulta::NovoAgrupamento(const QString& campo) {
    if (!camposSelecionados().contains(campo)) {
        informa(QStringLiteral("Selecione o campo a ser agrupado!"));
        return {false, Foco::Campo};
    }
    return adiciona(Agrupamentos, campo, QStringLiteral("Este agrupamento ja foi adicionado anteriormente!"),
                    Foco::Campo);
}

ConstrutorConsulta::Resultado ConstrutorConsulta::NovaOrdenacao(const QString& campo) {
    if (!camposSelecionados().contains(campo)) {
        informa(QStringLiteral("Selecione o campo a ser utilizado na ordenação!"));
        return {false, Foco::Campo};
    }
    return adiciona(Ordenacao, campo, QStringLiteral("Este campo ja foi utilizado anteriormente para ordenação!"),
                    Foco::Campo);
}

bool ConstrutorConsulta::Excluir(int tipo, qint64 id) {
    const QList<Atributo> linhas = le(id_, tipo);
    qsizetype atual = -1;
    // The position is found in grid order, because the first association cannot be told from the
    // others by id alone.
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (linhas[i].id == id)
            atual = i;
    if (atual < 0)
        return false;
    // The first association is the FROM table: the joins after it would have nothing to join to.
    if (tipo == Associacoes && atual == 0 && linhas.size() > 1) {
        informa(QStringLiteral("A primeira associação só pode ser excluída depois das demais!"));
        return false;
    }
    const QString pergunta = tipo == Campos        ? QStringLiteral("Confirma a exclusão do campo selecionado?")
                             : tipo == Associacoes ? QStringLiteral("Confirma a exclusão da associação selecionada?")
                             : tipo == Filtros     ? QStringLiteral("Confirma a exclusão do filtro selecionado?")
                             : tipo == Agrupamentos
                                 ? QStringLiteral("Confirma a exclusão do agrupamento selecionado?")
                                 : QStringLiteral("Confirma a exclusão do campo selecionado para ordenação?");
    if (!sessao().dialogos->pergunta(pergunta))
        return false;
    Transacao t;
    // idrelatorio is part of the condition, so only a row of this report can be deleted.
    Sql::executa(QStringLiteral("delete from relatributorelatorio where id = ? and idrelatorio = ?"), {id, id_});
    if (ordenado(tipo)) {
        int ordem = 0;
        for (const Atributo& a : linhas)
            if (a.id != id && a.ordem != ++ordem)
                Sql::executa(QStringLiteral("update relatributorelatorio set ordem = ? where id = ?"), {ordem, a.id});
    }
    t.confirma();
    return true;
}

bool ConstrutorConsulta::Mover(int tipo, qint64 id, bool paraCima) {
    // Associations are left out: their order decides which table each join brings in.
    if (tipo != Campos && tipo != Ordenacao)
        return false;
    Transacao t;
    const QVariant atual = Sql::valor(
        QStringLiteral("select ordem from relatributorelatorio where id = ? and idtipo = ? and idrelatorio = ?"),
        {id, tipo, id_});
    if (atual.isNull())
        return false;
    // The neighbour is the closest ordem above or below; there is none at the top or bottom of the
    // list.
    const QVariant vizinho =
        Sql::valor(paraCima ? QStringLiteral("select max(ordem) from relatributorelatorio where idtipo = ? and "
                                             "idrelatorio = ? and ordem < ?")
                            : QStringLiteral("select min(ordem) from relatributorelatorio where idtipo = ? and "
                                             "idrelatorio = ? and ordem > ?"),
                   {tipo, id_, atual});
    if (vizinho.isNull())
        return false;
    // The moved row takes the neighbour's ordem first; the second update then gives the old ordem
    // to every other row at that number. Moving ordem 3 up: the row goes to 2, and the row that
    // held 2 goes to 3.
    Sql::executa(QStringLiteral("update relatributorelatorio set ordem = ? where id = ?"), {vizinho, id});
    Sql::executa(QStringLiteral("update relatributorelatorio set ordem = ? where idtipo = ? and idrelatorio = ? "
                                "and ordem = ? and id <> ?"),
                 {atual, tipo, id_, vizinho, id});
    t.confirma();
    return true;
}

std::optional<QString> ConstrutorConsulta::GeraSQL() const {
    ComposicaoConsulta c;
    c.campos = valores(Campos);
    // Without fields or associations no SELECT or FROM could be written, so each missing list gets
    // its own message.
    if (c.campos.isEmpty()) {
        informa(QStringLiteral("Não foram selecionados campos para a consulta!"));
        return std::nullopt;
    }
    c.associacoes = valores(Associacoes);
    if (c.associacoes.isEmpty()) {
        informa(QStringLiteral("Não foram definidas as associações entre tabelas para a consulta!"));
        return std::nullopt;
    }
    c.filtros = valores(Filtros);
    c.agrupamentos = valores(Agrupamentos);
    c.ordenacao = valores(Ordenacao);
    CatalogoConsulta catalogo;
    QString recusado;
    const auto texto = c.texto(catalogo, &recusado);
    // On refusal the dialog quotes the value that failed the check, and nullopt still goes back to
    // the caller.
    if (!texto)
        sessao().dialogos->atencao(QStringLiteral("A consulta não pode ser gerada: \"%1\" não confere com as "
                                                  "tabelas e campos do banco de dados!")
                                       .arg(recusado));
    return texto;
}
