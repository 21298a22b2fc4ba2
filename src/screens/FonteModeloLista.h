#pragma once

#include "FonteLinhas.h"

class ModeloLista;
class QTableView;

// The rows a list window shows, in the order and with the filter it shows them, under the grid's
// titles and widths; hidden columns are left out. The whole query is read first, not only the rows
// the grid has loaded.
class FonteModeloLista : public FonteLinhas {
public:
    explicit FonteModeloLista(QTableView* grade);

    QList<ColunaPlanilha> colunas() const override { return colunas_; }
    qint64 total() const override;
    bool proxima(QVariantList& valores) override;

private:
    ModeloLista* modelo_;
    QList<ColunaPlanilha> colunas_;
    QList<int> campos_;
    int linha_ = 0;
};
