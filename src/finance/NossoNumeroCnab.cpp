/*
 * Converts a boleto's "nosso número" between the stored integer and the text in the bank file
 * field. Banco do Brasil agreements of seven digits prefix the agreement to a zero-padded
 * ten-digit sequence, for example agreement digits followed by 0000000042 for number 42. Any other
 * bank or agreement uses the plain number.
 */
#include "NossoNumeroCnab.h"

namespace {

QString digitos(const QString& s) {
    QString r;
    for (const QChar c : s)
        if (c >= u'0' && c <= u'9')
            r.append(c);
    return r;
}

// Only the digits of the agreement count, so punctuation such as dots or dashes does not stop a
// seven-digit agreement from being recognised.
bool convenioBB(int banco, const QString& convenio) { return banco == 1 && digitos(convenio).size() == 7; }

} // namespace

namespace NossoNumeroCnab {

QString texto(int banco, const QString& convenio, qint64 numero) {
    if (convenioBB(banco, convenio))
        return digitos(convenio) + QString::number(numero).rightJustified(10, QLatin1Char('0'));
    return QString::number(numero);
}

qint64 numero(int banco, const QString& convenio, const QString& campo) {
    const QString t = campo.trimmed();
    QString d = digitos(t);
    // After trimming, any character that is not a digit makes the field foreign and gives 0.
    if (d.isEmpty() || d.size() != t.size())
        return 0;
    if (convenioBB(banco, convenio)) {
        // A Banco do Brasil field must be exactly 17 digits beginning with this agreement's
        // digits; the sequence is what follows those first seven.
        if (d.size() != 17 || !d.startsWith(digitos(convenio)))
            return 0;
        d = d.mid(7);
    }
    // At most 18 digits are accepted, because every 18-digit number fits in a qint64 and
    // toLongLong then cannot overflow.
    if (d.size() > 18)
        return 0;
    bool ok = false;
    const qint64 n = d.toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace NossoNumeroCnab
