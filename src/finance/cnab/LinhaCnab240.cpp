/*
 * Builds and reads one fixed-width record by replacing or slicing byte ranges of a single 240-byte
 * array, with positions counted from 1. Every writer replaces exactly the slice it names: alfa
 * pads text with blanks, while numero and digitos pad with leading zeros, so a record built from
 * blanks keeps its length. The readers hand back a field as trimmed text, as an optional
 * non-negative integer, as money in cents or as a DDMMYYYY date, and return empty rather than
 * guess.
 */
#include "LinhaCnab240.h"

#include "Erro.h"

LinhaCnab240::LinhaCnab240() : bytes_(kTamanho, ' ') {}

QByteArray LinhaCnab240::textoDoArquivo(const QString& texto) {
    // Form D splits an accented letter into its base letter plus a non-spacing mark, which the
    // loop skips; "São" becomes "SAO". Upper-casing first lets lower-case letters pass the A-Z
    // test.
    const QString decomposto = texto.normalized(QString::NormalizationForm_D).toUpper();
    QByteArray r;
    r.reserve(decomposto.size());
    for (const QChar c : decomposto) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const char16_t u = c.unicode();
        // Any other character, such as '#', becomes one blank, so the output has one byte per kept
        // character.
        const bool aceito = (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' ' || u == '.' || u == ',' ||
                            u == '-' || u == '/' || u == '&' || u == '@' || u == '_' || u == '(' || u == ')';
        r.append(aceito ? char(u) : ' ');
    }
    return r;
}

void LinhaCnab240::alfa(int inicio, int fim, const QString& texto) {
    const int tamanho = fim - inicio + 1;
    // For a 5-position field, "  ab" is trimmed and converted and written as "AB   "; a longer
    // text loses its tail.
    const QByteArray t = textoDoArquivo(texto.trimmed()).left(tamanho);
    bytes_.replace(inicio - 1, tamanho, t + QByteArray(tamanho - t.size(), ' '));
}

void LinhaCnab240::numero(int inicio, int fim, qint64 n) {
    const int tamanho = fim - inicio + 1;
    const QByteArray t = QByteArray::number(n);
    // For positions 1-3, the number 7 is written as "007", while 1234 or -1 throws.
    if (n < 0 || t.size() > tamanho)
        throw Erro(QStringLiteral("O valor %1 não cabe nas posições %2-%3 do registro CNAB.").arg(n).arg(inicio).arg(fim));
    bytes_.replace(inicio - 1, tamanho, QByteArray(tamanho - t.size(), '0') + t);
}

void LinhaCnab240::digitos(int inicio, int fim, const QString& texto) {
    const int tamanho = fim - inicio + 1;
    QByteArray t;
    // Only ASCII digits are kept, so CEP "01310-100" fills 8 positions as "01310100"; an empty or
    // digitless text fills the field with zeros.
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9')
            t.append(char(c.unicode()));
    if (t.size() > tamanho)
        throw Erro(QStringLiteral("\"%1\" não cabe nas posições %2-%3 do registro CNAB.").arg(texto).arg(inicio).arg(fim));
    bytes_.replace(inicio - 1, tamanho, QByteArray(tamanho - t.size(), '0') + t);
}

// The cent count is written, so 12.34 becomes "1234" right-aligned; a negative amount throws
// through numero.
void LinhaCnab240::valor(int inicio, int fim, const Dinheiro& d) { numero(inicio, fim, d.centavos()); }

void LinhaCnab240::data(int inicio, int fim, const QDate& d) {
    // Always 8 bytes, so the caller's field must be 8 positions wide for the record to keep its
    // length.
    const QByteArray t = d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")).toLatin1() : QByteArray(8, '0');
    bytes_.replace(inicio - 1, fim - inicio + 1, t);
}

std::optional<qint64> LinhaCnab240::inteiro(int inicio, int fim) const {
    const QByteArray c = campo(inicio, fim);
    // The 18-digit limit keeps n * 10 + digit within qint64. A field past the end of a short line
    // comes back empty and fails here.
    if (c.isEmpty() || c.size() > 18)
        return std::nullopt;
    qint64 n = 0;
    for (const char ch : c) {
        // Blanks count as non-digits, so a blank-filled numeric field reads as empty, not as zero.
        if (ch < '0' || ch > '9')
            return std::nullopt;
        n = n * 10 + (ch - '0');
    }
    return n;
}

std::optional<Dinheiro> LinhaCnab240::dinheiro(int inicio, int fim) const {
    const auto n = inteiro(inicio, fim);
    if (!n)
        return std::nullopt;
    return Dinheiro::deCentavos(*n);
}

std::optional<QDate> LinhaCnab240::dataLida(int inicio, int fim) const {
    const auto n = inteiro(inicio, fim);
    // Only an 8-position field can hold DDMMYYYY.
    if (!n || fim - inicio != 7)
        return std::nullopt;
    // "00000000" gives a present but invalid QDate, so a caller can tell "no date" apart from a
    // malformed field.
    if (*n == 0)
        return QDate();
    const QDate d = QDate::fromString(QString::fromLatin1(campo(inicio, fim)), QStringLiteral("ddMMyyyy"));
    // All digits but not a calendar day, such as day 31 in month 02: empty.
    if (!d.isValid())
        return std::nullopt;
    return d;
}
