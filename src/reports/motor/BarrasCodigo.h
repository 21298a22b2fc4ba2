#pragma once

#include "TiposRelatorio.h"

#include <QList>
#include <QRectF>
#include <QString>

// A barcode as bars: rectangles in a unit box (x and width over the code's width, y and height over
// the bars' height), encoded by zint. Data a symbology cannot carry gives no bars and the reason.
struct BarrasCodigo {
    QList<QRectF> barras;
    QString erro;
    bool valido() const { return erro.isEmpty() && !barras.isEmpty(); }

    static BarrasCodigo codifica(Simbologia s, const QString& dados);
    // The caption printed under the bars: the data, the symbology's name, both, or nothing.
    static QString legenda(LegendaBarras l, Simbologia s, const QString& dados);
};
