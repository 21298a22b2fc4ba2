#pragma once

#include "ColunaPlanilha.h"

#include <QList>
#include <QVariantList>

// The rows a spreadsheet is written from: a query, or the rows a list window shows.
class FonteLinhas {
public:
    virtual ~FonteLinhas() = default;
    virtual QList<ColunaPlanilha> colunas() const = 0;
    // How many rows will come; -1 when not known beforehand.
    virtual qint64 total() const = 0;
    // The next row's values, one per column; false at the end.
    virtual bool proxima(QVariantList& valores) = 0;
};
