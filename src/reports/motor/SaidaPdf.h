#pragma once

#include <QString>

class RelatorioPreparado;

// "Documento PDF": the pages with real, selectable text (QPdfWriter).
class SaidaPdf {
public:
    // Pages primeira..ultima (1-based, 0 = to the end). Raises Erro when the file cannot be written.
    static void grava(const RelatorioPreparado& r, const QString& arquivo, int primeira = 1, int ultima = 0);
};
