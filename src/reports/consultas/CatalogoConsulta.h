#pragma once

#include "ReferenciaCampo.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// The tables, views and columns of the live database, as the query builder may name them. Everything a
// stored attribute names is checked here before it becomes part of a query: an attribute imported from
// another installation may name anything. Columns are read once per table and kept.
class CatalogoConsulta {
public:
    // Every table and view whose name has no "$" (the system relations have one), trimmed, by name.
    static QStringList tabelas();

    bool existeTabela(const QString& tabela);
    bool existe(const ReferenciaCampo& r);
    // Columns in field order, as the catalogue names them.
    const QStringList& colunas(const QString& tabela);

private:
    QHash<QString, QStringList> colunas_;
    QHash<QString, bool> tabelas_;
};
