#pragma once

#include <memory>

class QPrinter;
class QWidget;
class RelatorioPreparado;

// Printing a prepared report: drawn page by page, or through the text filter ("Matricial") that
// dot-matrix printers take, when the settings file's "Draft" key is on.
class ImpressaoRelatorio {
public:
    // Pages primeira..ultima (1-based, 0 = to the end), each on a sheet of its own paper size.
    static void imprime(const RelatorioPreparado& r, QPrinter& impressora, int primeira = 1, int ultima = 0);
    // The text filter's lines in a fixed-pitch font, 10 characters and 6 lines per inch.
    static void imprimeRascunho(const RelatorioPreparado& r, QPrinter& impressora, int primeira = 1, int ultima = 0);
    // As the settings ask: draft when "Draft" is on, drawn otherwise.
    static void imprimeConforme(const RelatorioPreparado& r, QPrinter& impressora, int primeira = 1, int ultima = 0);
    // Runs a prepared report: the preview window when `visualizar` (property 64 on), otherwise straight
    // to `impressora` (the system's default printer when none is given).
    static void executa(std::shared_ptr<RelatorioPreparado> r, bool visualizar, QWidget* pai = nullptr,
                        QPrinter* impressora = nullptr);
};
