#pragma once

#include "Dinheiro.h"

#include <QDate>
#include <QString>

// What the fee valuation reads of an associate (from the people view): his active properties, their
// total area in hectares (exact decimal text) and workers, and his individual amount.
struct DadosAssociado {
    qint64 id = 0;
    QString nome;
    QString ccodigo;
    int propriedades = 0;
    QString area = QStringLiteral("0");
    int colaboradores = 0;
    Dinheiro individual;
};

struct ValorPadrao {
    Dinheiro valor;
    qint64 idEspecial = 0;   // the special fee the amount came from, 0 when none
};

DadosAssociado LeAssociado(qint64 idPessoa);

// Standard amount of an associate's fee for the month of `referencia`, by the database's routine
// `valor_padrao_mensalidade`: the special fee in force on the month's first day, else his individual
// amount, else the band covering his area and workers (ends included; among overlapping bands, the one
// with the highest minimums); zero when none applies.
ValorPadrao CalculaValorPadrao(qint64 idPessoa, const QDate& referencia);
ValorPadrao CalculaValorPadrao(const DadosAssociado& associado, const QDate& referencia);
