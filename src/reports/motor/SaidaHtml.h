#pragma once

#include <QByteArray>
#include <QString>

class RelatorioPreparado;

// "Página da Web": one HTML file with a CSS style sheet; each page a block of the paper's size with
// every item placed absolutely; pictures embedded once in the style sheet.
class SaidaHtml {
public:
    static QByteArray gera(const RelatorioPreparado& r, int primeira = 1, int ultima = 0);
    static void grava(const RelatorioPreparado& r, const QString& arquivo, int primeira = 1, int ultima = 0);
};
