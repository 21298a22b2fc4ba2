#pragma once

#include "ColunaPlanilha.h"

#include <QList>
#include <QVariantList>

// One spreadsheet file being written. Nothing is in place before `conclui`; destroyed without it, the
// partial file goes away.
class SaidaPlanilha {
public:
    virtual ~SaidaPlanilha() = default;
    virtual void cabecalho(const QList<ColunaPlanilha>& colunas) = 0;
    virtual void linha(const QVariantList& valores) = 0;
    virtual void conclui() = 0;
};
