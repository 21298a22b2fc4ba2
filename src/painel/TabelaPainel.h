#pragma once

#include "ColunaPlanilha.h"

#include <QDate>
#include <QList>
#include <QVariantList>

// One figure of the dashboard: a table of rows (counts as integers, money as exact decimal text),
// shown beside its chart and written as one sheet.
struct TabelaPainel {
    QString titulo;
    QList<ColunaPlanilha> colunas;
    QList<QVariantList> linhas;
    // The month or day each row stands for (invalid for rows that stand for none).
    QList<QDate> datas;
};
