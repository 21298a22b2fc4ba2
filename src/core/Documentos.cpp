/*
 * Validates and formats the Brazilian taxpayer numbers CPF (11 digits) and CNPJ (14 positions,
 * digits or, in the alphanumeric form, letters in the first twelve). Each validator first reduces
 * the text to its relevant characters. It then computes two check digits with digitoVerificador
 * over fixed weight tables, where the second digit's sum includes the first, and compares them
 * with the last two positions. FormataDocumento tries CNPJ first, then CPF, and returns an empty
 * string for text that passes neither.
 */
#include "Funcoes.h"

#include <array>

// Keeps only the ASCII digits 0 to 9, so punctuation and spaces are dropped: "123.456.789-09"
// gives "12345678909".
QString SoNumeros(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

namespace {

// Check digit of the CPF/CNPJ rule: 11 - (sum mod 11), 0 when 10 or more.
int digitoVerificador(const int* valores, const int* pesos, int n) {
    int soma = 0;
    for (int i = 0; i < n; ++i)
        soma += valores[i] * pesos[i];
    // Worked number: a sum of 100 leaves 100 % 11 = 1, so r is 10 and the digit is 0; a sum of 35
    // leaves 2, giving 9.
    const int r = 11 - soma % 11;
    return r >= 10 ? 0 : r;
}

// The 14 values of an alphanumeric CNPJ: letters and digits in the first twelve positions, each worth
// its code minus 48, then two check digits.
std::optional<std::array<int, 14>> valoresCNPJAlfanumerico(const QString& texto) {
    std::array<int, 14> v{};
    QString alfa;
    for (QChar c : texto) {
        const QChar u = c.toUpper();
        if ((u >= QLatin1Char('0') && u <= QLatin1Char('9')) || (u >= QLatin1Char('A') && u <= QLatin1Char('Z')))
            alfa += u;
    }
    if (alfa.size() < 14)
        return std::nullopt;
    for (int i = 0; i < 14; ++i) {
        const QChar c = alfa[i];
        if (i >= 12 && !c.isDigit())
            return std::nullopt;
        // The value is the character code minus 48, so '0' to '9' give 0 to 9 and 'A' gives 17.
        // Only the last two positions must be digits, and characters past the fourteenth are
        // ignored.
        v[i] = c.unicode() - '0';
    }
    return v;
}

bool cnpjConfere(const std::array<int, 14>& v) {
    static const int p1[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[13] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    // All zeros would pass the arithmetic, since a sum of 0 gives 11 and so check digit 0, so that
    // number is refused first.
    bool zeros = true;
    for (int x : v)
        zeros = zeros && x == 0;
    if (zeros)
        return false;
    int base[13];
    for (int i = 0; i < 12; ++i)
        base[i] = v[i];
    const int r1 = digitoVerificador(base, p1, 12);
    base[12] = r1;
    const int r2 = digitoVerificador(base, p2, 13);
    return r1 == v[12] && r2 == v[13];
}

} // namespace

bool ValidaCPF(const QString& texto) {
    const QString d = SoNumeros(texto);
    if (d.size() != 11)
        return false;
    int v[11];
    for (int i = 0; i < 11; ++i)
        v[i] = d[i].unicode() - '0';
    // Refuses a number whose first nine digits are all equal, before any arithmetic.
    bool iguais = true;
    for (int i = 1; i < 9; ++i)
        iguais = iguais && v[i] == v[0];
    if (iguais)
        return false;
    static const int p1[9] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[10] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    int base[10];
    for (int i = 0; i < 9; ++i)
        base[i] = v[i];
    const int r1 = digitoVerificador(base, p1, 9);
    base[9] = r1;
    const int r2 = digitoVerificador(base, p2, 10);
    return r1 == v[9] && r2 == v[10];
}

bool ValidaCNPJ(const QString& texto) {
    const QString digitos = SoNumeros(texto);
    // Fourteen or more plain digits are read as a numeric CNPJ from the first fourteen. Otherwise
    // letters are kept and the alphanumeric reading is tried.
    if (digitos.size() >= 14) {
        std::array<int, 14> v{};
        for (int i = 0; i < 14; ++i)
            v[i] = digitos[i].unicode() - '0';
        return cnpjConfere(v);
    }
    const auto v = valoresCNPJAlfanumerico(texto);
    return v && cnpjConfere(*v);
}

QString FormataCPF(const QString& texto) {
    const QString d = SoNumeros(texto);
    return d.mid(0, 3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-')
           + d.mid(9, 2);
}

QString FormataCNPJ(const QString& texto) {
    QString d = SoNumeros(texto);
    if (d.size() < 14) {
        // Alphanumeric form: the same positions, letters in capitals.
        d.clear();
        for (QChar c : texto) {
            const QChar u = c.toUpper();
            if (u.isDigit() || (u >= QLatin1Char('A') && u <= QLatin1Char('Z')))
                d += u;
        }
    }
    // The layout is 2.3.3/4-2: "ABCDEFGHIJKLMN" becomes "AB.CDE.FGH/IJKL-MN".
    return d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/')
           + d.mid(8, 4) + QLatin1Char('-') + d.mid(12, 2);
}

QString FormataDocumento(const QString& texto) {
    if (ValidaCNPJ(texto))
        return FormataCNPJ(texto);
    if (ValidaCPF(texto))
        return FormataCPF(texto);
    return {};
}
