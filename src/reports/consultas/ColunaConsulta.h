#pragma once

#include <QString>

// One column of a query as the database describes it, before any row is read. The type numbers are the
// client API's (452 fixed text, 448 variable text, 520 blob, 570 date…), without the null flag.
struct ColunaConsulta {
    QString nome;    // as the query names it (its alias)
    QString tabela;  // the table or view it comes from; empty for an expression
    QString campo;   // its name in that table or view
    int tipo = 0;
    int subtipo = 0;  // blobs: 1 is text
    int escala = 0;   // NUMERIC and DECIMAL: minus the decimals
    int tamanho = 0;  // bytes as transferred
    int charset = 0;  // text and text blobs: character set id as transferred on this connection
    bool anulavel = false;

    bool blob() const { return tipo == 520; }
    // Fixed and variable character strings and text blobs: what filter constants are quoted for.
    bool texto() const { return tipo == 452 || tipo == 448 || (blob() && subtipo == 1); }
    // Dates, times and timestamps: a typed constant is written between quotes as well.
    bool dataHora() const { return tipo == 570 || tipo == 560 || tipo == 510; }
    // Integers stored with a scale are NUMERIC or DECIMAL.
    bool numerico() const { return (tipo == 500 || tipo == 496 || tipo == 580) && escala < 0; }
    // Any number: integers, NUMERIC, floating point.
    bool numero() const { return tipo == 500 || tipo == 496 || tipo == 580 || tipo == 482 || tipo == 480; }
};
