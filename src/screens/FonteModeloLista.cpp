/*
 * Feeds the list grid's visible columns to a spreadsheet export, row by row. The constructor loads
 * every row, builds one column description for each visible column and records which model field
 * each one reads. proxima then walks the rows from 0 and returns false after the last one.
 */
#include "FonteModeloLista.h"

#include "FonteConsulta.h"
#include "ModeloLista.h"

#include <QFontMetrics>
#include <QTableView>

FonteModeloLista::FonteModeloLista(QTableView* grade) : modelo_(static_cast<ModeloLista*>(grade->model())) {
    modelo_->carregaTudo();
    // A spreadsheet's width unit is about one digit of its default font.
    const double digito = std::max(1, grade->fontMetrics().horizontalAdvance(QLatin1Char('0')));
    for (int c = 0; c < modelo_->columnCount(); ++c) {
        // Hidden or zero-width columns are skipped, so colunas_ and campos_ line up with each
        // other, not with the grid's column numbers.
        if (grade->isColumnHidden(c) || grade->columnWidth(c) <= 0)
            continue;
        const int campo = modelo_->campoDaColuna(c);
        ColunaPlanilha col = FonteConsulta::colunaDoCampo(modelo_->tipoCampo(campo), modelo_->escalaCampo(campo));
        // Money columns always export as decimals with 2 places, whatever the field's type.
        if (modelo_->colunas()[c].monetario) {
            col.tipo = TipoCelula::Decimal;
            col.decimais = 2;
        }
        col.titulo = modelo_->headerData(c, Qt::Horizontal).toString();
        // The width is the pixel width over one digit's width: a 140-pixel column with a 7-pixel
        // '0' gives 20.
        col.largura = grade->columnWidth(c) / digito;
        colunas_ << col;
        campos_ << campo;
    }
}

qint64 FonteModeloLista::total() const {
    return modelo_->rowCount();
}

bool FonteModeloLista::proxima(QVariantList& valores) {
    if (linha_ >= modelo_->rowCount())
        return false;
    valores.clear();
    for (int campo : std::as_const(campos_))
        valores << modelo_->valor(linha_, campo);
    ++linha_;
    return true;
}
