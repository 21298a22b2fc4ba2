/*
 * Exact decimal arithmetic for money held as cents. DecimalEscalado parses plain or exponent
 * decimal text into an integer scaled by 10^casas, rounding half away from zero. The Dinheiro
 * readers normalise their input and hand it to DecimalEscalado, while sql, formata and proporcao
 * convert back or scale using integers only.
 */
#include "Dinheiro.h"

#include <QRegularExpression>

#include <cmath>

// A 128-bit integer from a compiler extension, used by proporcao.
__extension__ typedef __int128 Inteiro128;

std::optional<qint64> DecimalEscalado(const QString& texto, int casas) {
    QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool negativo = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negativo = t[0] == QLatin1Char('-');
        t.remove(0, 1);
    }
    int expoente = 0;
    const qsizetype e = t.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    if (e >= 0) {
        bool ok = false;
        expoente = t.mid(e + 1).toInt(&ok);
        // The limit bounds how many zeros the shift below can add.
        if (!ok || std::abs(expoente) > 40)
            return std::nullopt;
        t.truncate(e);
    }
    QString inteira = t, fracao;
    const qsizetype p = t.indexOf(QLatin1Char('.'));
    if (p >= 0) {
        inteira = t.left(p);
        fracao = t.mid(p + 1);
    }
    // A bare sign or a lone "." leaves both parts empty and is refused; "5." and ".5" are
    // accepted.
    if (inteira.isEmpty() && fracao.isEmpty())
        return std::nullopt;
    for (QChar c : inteira + fracao)
        if (!c.isDigit())
            return std::nullopt;
    // Move the decimal point by the exponent.
    QString digitos = inteira + fracao;
    qsizetype ponto = inteira.size() + expoente;
    // Example: "1e-05" at two places gives ponto 1 − 5 = −4, so four zeros are prepended to make
    // "00001" with the point before it; the third fraction digit is 0, so the value rounds to 0.
    if (ponto < 0) {
        digitos.prepend(QString(-ponto, QLatin1Char('0')));
        ponto = 0;
    }
    if (ponto > digitos.size())
        digitos.append(QString(ponto - digitos.size(), QLatin1Char('0')));
    const QString parteInteira = digitos.left(ponto);
    QString parteFracao = digitos.mid(ponto);
    // Only the first dropped digit is looked at, on the magnitude; the sign is applied last, so
    // "-0.005" at two places becomes -1, half away from zero.
    const bool arredondaCima = parteFracao.size() > casas && parteFracao[casas].unicode() >= '5';
    parteFracao = parteFracao.left(casas).leftJustified(casas, QLatin1Char('0'));
    const QString todos = QString(parteInteira + parteFracao).remove(QRegularExpression(QStringLiteral("^0+")));
    // Eighteen digits always fit in qint64, even after the increment below.
    if (todos.size() > 18)
        return std::nullopt;
    qint64 valor = todos.isEmpty() ? 0 : todos.toLongLong();
    if (arredondaCima)
        ++valor;
    return negativo ? -valor : valor;
}

std::optional<Dinheiro> Dinheiro::deTexto(const QString& texto) {
    const auto v = DecimalEscalado(texto, 2);
    if (!v)
        return std::nullopt;
    return deCentavos(*v);
}

std::optional<Dinheiro> Dinheiro::doDigitado(const QString& texto) {
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // The same normalisation as the money fields: "1.234,56" reaches deTexto as "1234.56".
    if (t.count(QLatin1Char('.')) > 1 || t.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return std::nullopt;
    return deTexto(t);
}

Dinheiro Dinheiro::deValor(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        // Integers are whole units, so 12 becomes 1200 cents.
        return deCentavos(v.toLongLong() * 100);
    case QMetaType::Double:
    case QMetaType::Float:
        // llround rounds halves away from zero, but a double may not hold a half exactly, so such
        // values can fall either side.
        return deCentavos(std::llround(v.toDouble() * 100.0));
    default:
        // Text that does not parse gives zero rather than an error.
        return deTexto(v.toString()).value_or(Dinheiro());
    }
}

QString Dinheiro::sql() const {
    const qint64 a = centavos_ < 0 ? -centavos_ : centavos_;
    // The sign is written apart from the magnitude: -5 cents gives "-0.05", where the division
    // alone would print "0".
    return (centavos_ < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) + QLatin1Char('.')
           + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString Dinheiro::formata(int decimais) const {
    decimais = std::max(0, decimais);
    qint64 a = centavos_ < 0 ? -centavos_ : centavos_;
    // Fewer than two decimals round the cents away; more pad with zeros.
    qint64 escala = 100;
    if (decimais < 2) {
        const qint64 divisor = decimais == 0 ? 100 : 10;
        // Example for -123456 cents: 0 decimals gives (123456+50)/100 = 1235, "-1.235"; 1 gives
        // 12346, "-1.234,6"; 4 gives "-1.234,5600".
        a = (a + divisor / 2) / divisor;
        escala = decimais == 0 ? 1 : 10;
    }
    QString inteira = QString::number(a / escala);
    for (qsizetype i = inteira.size() - 3; i > 0; i -= 3)
        inteira.insert(i, QLatin1Char('.'));
    // A value that rounds to zero loses its minus sign: -4 cents with no decimals gives "0".
    QString r = (centavos_ < 0 && a != 0 ? QStringLiteral("-") : QString()) + inteira;
    if (decimais > 0) {
        const int casas = decimais < 2 ? decimais : 2;
        const QString frac = QStringLiteral("%1").arg(a % escala, casas, 10, QLatin1Char('0'));
        r += QLatin1Char(',') + frac.leftJustified(decimais, QLatin1Char('0'));
    }
    return r;
}

Dinheiro Dinheiro::proporcao(qint64 numerador, qint64 denominador) const {
    // A zero denominator gives zero instead of dividing.
    if (denominador == 0)
        return {};
    // 128-bit intermediate so that large rates do not overflow.
    const Inteiro128 p = static_cast<Inteiro128>(centavos_) * numerador;
    Inteiro128 q = p / denominador;
    const Inteiro128 resto = p % denominador;
    if (resto != 0) {
        const Inteiro128 dobro = (resto < 0 ? -resto : resto) * 2;
        const Inteiro128 den = denominador < 0 ? -static_cast<Inteiro128>(denominador) : denominador;
        // Rounds half away from zero: 5 × 1/2 has quotient 2 and remainder 1, and 2·1 ≥ 2 lifts it
        // to 3; -5 × 1/2 truncates to -2 and, with the signs differing, goes to -3. 1000 × 1/3
        // stays 333.
        if (dobro >= den)
            q += ((p < 0) != (denominador < 0)) ? -1 : 1;
    }
    return deCentavos(static_cast<qint64>(q));
}
