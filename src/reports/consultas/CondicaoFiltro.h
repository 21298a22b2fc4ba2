#pragma once

#include "ColunaConsulta.h"
#include "ReferenciaCampo.h"

#include <QString>
#include <QStringList>
#include <optional>

class CatalogoConsulta;

// A filter of the query builder: field reference, blank, operator, blank, element. The element stays
// what it is: a field reference and the placeholders are written as they are ("<DATA>" brings its own
// quotes), a typed constant on a text or date column goes between single quotes with its own quotes
// doubled, on a number column only a number is taken. The period is written as a range that the
// template expansion knows: BETWEEN <DATA INICIAL> AND <DATA FINAL>.
class CondicaoFiltro {
public:
    static const QString kPeriodo;  // "<DATA INICIAL - DATA FINAL>", the period as offered

    // The placeholders offered after the fields.
    static QStringList marcadores();

    // The condition for `coluna` (described by the database); `campos` are the selected fields, which
    // are references rather than constants. nullopt when a constant does not fit a number column.
    static std::optional<QString> monta(const ReferenciaCampo& campo, const ColunaConsulta& coluna,
                                        const QString& operador, const QString& elemento,
                                        const QStringList& campos);

    // A stored condition as it goes into the query: nullopt when it is not one the builder writes or
    // names what the catalogue does not hold. The period stored as offered becomes the range.
    static std::optional<QString> escrita(const QString& condicao, CatalogoConsulta& catalogo);
};
