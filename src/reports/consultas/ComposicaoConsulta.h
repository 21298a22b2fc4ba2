#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class CatalogoConsulta;

// The text of the main query from the attributes of the query builder, one clause per line. Every table
// and column is checked against the catalogue first and every filter against the forms the builder
// writes: an attribute that does not pass is named in `recusado` and no text comes back.
class ComposicaoConsulta {
public:
    QStringList campos;        // by `ordem`
    QStringList associacoes;   // by `ordem`: the FROM table, then the joins
    QStringList filtros;       // as added
    QStringList agrupamentos;  // as added
    QStringList ordenacao;     // by `ordem`

    std::optional<QString> texto(CatalogoConsulta& catalogo, QString* recusado) const;

    // The table that a later association joins: of its two references, the one whose table the query
    // does not hold yet (`presentes`); nullopt when the text is not an association of two references.
    static std::optional<QString> tabelaAssociada(const QString& associacao, const QStringList& presentes);
};
