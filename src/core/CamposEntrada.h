#pragma once

#include <QString>
#include <QVariant>

// What a field stores for a typed text, and the message to show (empty when there is none).
struct ValorDigitado {
    QVariant valor;
    QString mensagem;
};

// Date fields: a valid date (and time) is stored; anything else stores null. A date before 01/01/1900
// or more than three years ahead is stored but questioned.
ValorDigitado TRequisicaoDATASetText(const QString& texto, const QString& nomeCampo);
// Money and quantities typed with thousand points ("1.234,56"): stored as exact decimal text
// ("1234.56"); an empty text stores null; text that is not a number is refused.
ValorDigitado MoneySetText(const QString& texto);
// Vehicle plates: "ABC 1234" or the Mercosul "ABC1D23" (or "ABC 1D23"); stored as typed (in capitals).
ValorDigitado PlacaSetText(const QString& texto);
