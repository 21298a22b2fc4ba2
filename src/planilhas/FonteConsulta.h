#pragma once

#include "FonteLinhas.h"

#include <QSqlQuery>
#include <QStringList>

// The rows of a query, read forward. Column types come from the query's description: integers,
// NUMERIC as decimals with their scale (read as exact text), dates and timestamps, the rest text.
class FonteConsulta : public FonteLinhas {
public:
    // Runs the query (raises ErroBanco). Titles name the columns in order; the field names fill the rest.
    FonteConsulta(const QString& sql, const QVariantList& binds = {}, const QStringList& titulos = {});

    QList<ColunaPlanilha> colunas() const override { return colunas_; }
    qint64 total() const override { return -1; }
    bool proxima(QVariantList& valores) override;
    void defineLargura(int coluna, double largura) { colunas_[coluna].largura = largura; }

    // The type of a column as the driver describes it (QIBASE: NUMERIC is a double with its scale).
    static ColunaPlanilha colunaDoCampo(QMetaType tipo, int escala);

private:
    QSqlQuery q_;
    QList<ColunaPlanilha> colunas_;
};
