#pragma once

#include "PaginaRelatorio.h"

class QPainter;
class RelatorioPreparado;

// Draws a page of the display list with a QPainter whose coordinates are report pixels (the caller
// scales to its device). The same drawing serves the preview, the printer, PDF and pictures.
class PintorPagina {
public:
    static void desenha(QPainter& p, const RelatorioPreparado& r, const PaginaRelatorio& pagina);
    static void desenhaItem(QPainter& p, const RelatorioPreparado& r, const PaginaRelatorio& pagina, const ItemPagina& i);
};
