#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The query builder of a report: the attributes of its "Fonte de dados" tab (table
// relatributorelatorio) and the main query composed from them. The tab shows the lists and grids and
// calls these commands; each command checks what was chosen, tells the user through the session's
// dialogs and writes in one transaction.
class ConstrutorConsulta {
public:
    // Kinds of attribute: selected fields, associations (joins), filters, groupings, ordering.
    enum Tipo : int { Campos = 0, Associacoes = 2, Filtros = 3, Agrupamentos = 4, Ordenacao = 5 };
    // The list a refused command gives the focus to.
    enum class Foco { Nenhum, Tabela, Campo, Esquerda, Operador, Direita, Elemento };

    struct Atributo {
        qint64 id = 0;
        int ordem = 0;
        QString valor;
    };
    struct Resultado {
        bool adicionado = false;
        Foco foco = Foco::Nenhum;
    };
    struct ListasAssociacao {
        QStringList esquerda;
        // The report has an association: the operator and right lists are enabled.
        bool temAssociacao = false;
    };

    explicit ConstrutorConsulta(qint64 idRelatorio) : id_(idRelatorio) {}

    // The rows of a kind as its grid shows them (kinds 0, 2 and 5 by `ordem`, the others as added).
    QList<Atributo> atributos(int tipo) const;
    // The `valor` of the selected fields, by `ordem`.
    QStringList camposSelecionados() const;
    // The field list of "Filtros", "Agrupamentos" or "Ordenação"; with no selected field, the tab's
    // message and an empty list.
    QStringList listaCampos(int tipo) const;

    // Columns of a table or view for "Tabelas e campos", in field order.
    static QStringList colunas(const QString& tabela);

    ListasAssociacao VerTabelasAssociacoes() const;
    // The right list: the left list without the left choice.
    static QStringList direita(const QStringList& esquerda, const QString& escolhida);
    // The element list of a filter on `campo`: the other selected fields, then the placeholders.
    QStringList elementos(const QString& campo) const;
    static QStringList operadoresFiltro();
    static QStringList operadoresAssociacao();

    Resultado NovoCampo(const QString& tabela, const QString& coluna);
    Resultado NovaAssociacao(const QString& esquerda, const QString& operador, const QString& direita);
    Resultado NovoFiltro(const QString& campo, const QString& operador, const QString& elemento);
    Resultado NovoAgrupamento(const QString& campo);
    Resultado NovaOrdenacao(const QString& campo);

    // Asks, then deletes the row `id` of the kind; kinds 0, 2 and 5 are renumbered 1, 2, 3 … True when
    // the row went.
    bool Excluir(int tipo, qint64 id);
    // Kinds 0 and 5: swaps the row with its neighbour. True when it moved.
    bool Mover(int tipo, qint64 id, bool paraCima);

    // The main query composed from the attributes; nullopt (after the message) when it cannot be.
    std::optional<QString> GeraSQL() const;

private:
    Resultado adiciona(int tipo, const QString& valor, const QString& duplicado, Foco foco);
    QStringList valores(int tipo) const;

    qint64 id_;
};
