#pragma once

#include "PaginaRelatorio.h"

#include <QFont>
#include <QList>

class QPainter;
class RelatorioPreparado;

// Draws pages of the display list with a QPainter whose coordinates are report pixels (the caller
// scales to its device). The same drawing serves the preview, the printer, PDF and pictures. One
// painter draws many pages: fonts are prepared once for its device.
class PintorPagina {
public:
    PintorPagina(QPainter& p, const RelatorioPreparado& r);
    void desenha(const PaginaRelatorio& pagina);
    void desenhaItem(const PaginaRelatorio& pagina, const ItemPagina& i);

private:
    struct Fonte {
        QFont fonte;
        double ascendente = 0, altura = 0;
        bool pronta = false;
    };
    const Fonte& fonte(int indice);
    void texto(const PaginaRelatorio& pg, const ItemPagina& i);
    void barras(const ItemPagina& i);

    QPainter& p_;
    const RelatorioPreparado& r_;
    QList<Fonte> fontes_;
    int fonteAtual_ = -1;
    QRgb corAtual_ = 0;
};
