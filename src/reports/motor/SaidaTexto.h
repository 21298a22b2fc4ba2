#pragma once

#include <QString>
#include <QStringList>

class RelatorioPreparado;
struct PaginaRelatorio;

// "Matricial": the pages as plain text for dot-matrix printers, on a grid of 10 characters per inch
// and 6 lines per inch. Texts keep their places; horizontal lines become dashes; pictures are left out.
class SaidaTexto {
public:
    static constexpr double kLarguraCaractere = 9.6;  // report pixels
    static constexpr double kAlturaLinha = 16;

    static QStringList linhas(const RelatorioPreparado& r, const PaginaRelatorio& p);
    // Pages separated by form feeds, lines by CR LF.
    static QString texto(const RelatorioPreparado& r, int primeira = 1, int ultima = 0);
    // Written in the printers' 8-bit code page (Latin-1; other characters become "?").
    static void grava(const RelatorioPreparado& r, const QString& arquivo, int primeira = 1, int ultima = 0);
};
