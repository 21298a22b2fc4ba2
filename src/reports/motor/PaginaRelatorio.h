#pragma once

#include "ObjetoRelatorio.h"

#include <QList>
#include <QRectF>
#include <QRgb>
#include <QString>

// The device-independent display list: what a page shows, in report pixels from the paper's top-left
// corner. Renderers (preview, printer, PDF, text, RTF, spreadsheet, web page) draw these and nothing else.
enum class TipoItem : quint8 {
    Texto,        // one line of text in its box (x, y, w, h); baseline at the font's ascent
    Linha,        // from (x, y) to (x + w, y + h)
    Retangulo,
    Elipse,
    Triangulo,    // pointing up
    Seta,         // pointing right
    Imagem,       // picture `recurso` of the prepared report, drawn into the box
    CodigoBarras, // `texto` encoded in symbology `recurso`; `extra` the caption kind
    TextoRico,    // `texto` is the document (HTML) laid out at width `w`, shown from `deslocamento` down
};

namespace FlagItem {
enum : quint8 {
    Recorta = 1,      // clip to the box
    TotalPaginas = 2, // the text holds the page-count mark, filled in when drawn
    Preenche = 4,     // shapes: filled with `fundo`
    SemContorno = 8,  // shapes: no outline
};
}

// The mark that stands for the report's page count until the last page is known.
inline constexpr QChar kMarcaTotalPaginas = QChar(0xE000);

struct ItemPagina {
    TipoItem tipo = TipoItem::Texto;
    quint8 flags = 0;
    quint8 alinhamento = 0;  // Alinhamento, for texts whose width is known only when drawn
    quint8 extra = 0;
    quint16 fonte = 0;       // index in the prepared report's font table
    qint16 angulo = 0;       // texts: degrees counter-clockwise about the box's top-left corner
    QRgb cor = 0xff000000;   // text or outline
    QRgb fundo = 0;          // fill (transparent: none)
    float x = 0, y = 0, w = 0, h = 0;
    float espessura = 1;     // outline width
    float deslocamento = 0;  // rich text: first document line shown
    qint32 recurso = -1;     // picture id, barcode symbology
    QString texto;

    QRectF caixa() const { return QRectF(x, y, w, h); }
};

struct PaginaRelatorio {
    int numero = 0;     // 1-based within its report
    int segmento = 0;   // which report of a chain (the report and the ones printed after it)
    float largura = 0, altura = 0;  // paper, report pixels
    QList<ItemPagina> itens;
};
