#pragma once

#include "Dinheiro.h"

#include <QDate>
#include <QString>

#include <optional>

// The barcode of a bank slip (44 digits: bank, currency 9, general check digit, due-date factor, amount
// in cents, the bank's 25-digit free field) and the 47-digit line typed at the counter, with their check
// digits. Nothing here reads the database.
class CodigoBarrasBoleto {
public:
    // Days from 07/10/1997, kept within 1000..9999: the factor reached 9999 on 21/02/2025 and began again
    // at 1000 the next day. Dates before 03/07/2000 have no factor that a bank still reads.
    static std::optional<int> fatorVencimento(const QDate& vencimento);

    // The 44 digits; throws Erro with the reason when a part does not fit (amount, date, free field).
    static QString monta(int banco, const QDate& vencimento, Dinheiro valor, const QString& campoLivre);

    // The 47 digits: three fields of the free field each closed by a modulo-10 digit, the general check
    // digit, then factor and amount. An invalid barcode gives an empty text.
    static QString linhaDigitavel(const QString& codigoBarras);
    // "00190.00009 01234.567004 00000.001171 1 10000000012345" as printed.
    static QString formataLinha(const QString& linha);

    // Modulo 10 with weights 2, 1, 2... from the right, the digits of each product added.
    static int modulo10(const QString& digitos);
    // Weighted sum for modulo 11: weights 2..pesoMaximo from the right, starting over after the last.
    static int somaModulo11(const QString& digitos, int pesoMaximo = 9);
    // 11 minus the rest of somaModulo11 (weights 2..9); above 9 gives 0.
    static int digitoModulo11(const QString& digitos);
    // The barcode's general check digit: 11 minus the rest; 0, 10 and 11 become 1.
    static int digitoGeral(const QString& digitos43);
};
