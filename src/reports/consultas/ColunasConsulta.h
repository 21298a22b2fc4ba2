#pragma once

#include "ColunaConsulta.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The columns of a query, or of a table or view, with their database types, learned from the
// statement's description: the statement is prepared, never run, so no row is read and nothing changes.
// Qt's driver hides blob sub-types and NUMERIC scales, so the description comes through the client API
// on the same attachment. Failures (a query the database refuses) raise ErroBanco with its text.
class ColunasConsulta {
public:
    static QList<ColunaConsulta> daConsulta(const QString& sql, const QSqlDatabase& db);
    static QList<ColunaConsulta> daConsulta(const QString& sql);
    // Several at once, in one transaction: the columns of each, in the order given.
    static QList<QList<ColunaConsulta>> daConsultas(const QStringList& sqls, const QSqlDatabase& db);
    // Columns of a table or view in their field order; the name as the catalogue holds it.
    static QList<ColunaConsulta> daTabela(const QString& tabela, const QSqlDatabase& db);
    static QList<ColunaConsulta> daTabela(const QString& tabela);
    static QList<QList<ColunaConsulta>> daTabelas(const QStringList& tabelas);
};
