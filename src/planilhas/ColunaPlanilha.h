#pragma once

#include <QString>

// How a column's values are written: as numbers, dates or text.
enum class TipoCelula {
    Texto,
    Inteiro,
    Decimal,    // `decimais` places; money is a decimal with two
    Data,
    DataHora,
};

// One column of a spreadsheet.
struct ColunaPlanilha {
    QString titulo;
    TipoCelula tipo = TipoCelula::Texto;
    int decimais = 2;        // for decimals; -1 writes the value as it comes (floating point)
    double largura = -1;     // in characters; -1 leaves the default
};
