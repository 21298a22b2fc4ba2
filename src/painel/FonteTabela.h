/*
 * Adapts a TabelaPainel to the FonteLinhas interface, so the spreadsheet writer can pull rows one
 * by one.
 */
#pragma once

#include "FonteLinhas.h"
#include "TabelaPainel.h"

// A dashboard table's rows for the spreadsheet writer.
class FonteTabela : public FonteLinhas {
public:
    explicit FonteTabela(const TabelaPainel& tabela) : tabela_(tabela) {}
    QList<ColunaPlanilha> colunas() const override { return tabela_.colunas; }
    qint64 total() const override { return tabela_.linhas.size(); }
    bool proxima(QVariantList& valores) override;

private:
    // Only a reference: the table must outlive this source. gravaXlsx keeps both within one call.
    const TabelaPainel& tabela_;
    // Index of the next row to hand out. It starts at 0 and only moves forward, so each source can
    // be read once.
    int linha_ = 0;
};
