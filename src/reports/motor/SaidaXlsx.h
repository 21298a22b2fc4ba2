#pragma once

#include <QString>

class RelatorioPreparado;

// "Planilha Excel": the texts of the pages in one worksheet. Each line of text is a row and texts
// that stand in the same column across the report share a spreadsheet column; numbers and dates
// written the office's way ("1.234,56", "05/03/2024") become numbers and dates.
class SaidaXlsx {
public:
    static void grava(const RelatorioPreparado& r, const QString& arquivo, int primeira = 1, int ultima = 0);
};
