/*
 * Turns values into display text, with or without a mask. Numbers go through an exact decimal
 * string from DecimalDe, parsed into Decimal, rounded half away from zero and laid into mask
 * placeholders by formataSecao, printing '.' between thousands and ',' before decimals. A numeric
 * mask may hold positive;negative;zero sections, chosen by FormataNumero. Dates go to
 * FormataDataHora, edit masks with escapes or a ";0;" or ";1;" tail are filled per character by
 * mascaraTexto, and TextoValor gives the plain form used when there is no mask.
 */
#include "Mascara.h"

#include "Funcoes.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace {

bool ehNumerico(QMetaType t) {
    switch (t.id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool ehData(QMetaType t) {
    return t.id() == QMetaType::QDate || t.id() == QMetaType::QDateTime || t.id() == QMetaType::QTime;
}

// Decimal text split into sign, integer digits and fraction digits.
struct Decimal {
    bool negativo = false;
    QString inteiro;  // no leading zeros ("" for zero)
    QString fracao;   // exact fraction digits

    bool zero() const {
        for (QChar c : inteiro + fracao)
            if (c != QLatin1Char('0'))
                return false;
        return true;
    }

    // [sign] digits [. digits] [e [sign] digits], blanks around; read by hand, as it runs for every value.
    static std::optional<Decimal> le(const QString& texto) {
        const QChar* c = texto.constData();
        const QChar* fim = c + texto.size();
        while (c < fim && c->isSpace()) ++c;
        while (fim > c && (fim - 1)->isSpace()) --fim;
        Decimal d;
        if (c < fim && (*c == QLatin1Char('-') || *c == QLatin1Char('+')))
            d.negativo = *c++ == QLatin1Char('-');
        QString digitos;
        int ponto = -1;
        for (; c < fim && ((c->unicode() >= '0' && c->unicode() <= '9') || *c == QLatin1Char('.')); ++c) {
            if (*c == QLatin1Char('.')) {
                // A second point makes the text invalid.
                if (ponto >= 0) return std::nullopt;
                ponto = int(digitos.size());
            } else {
                digitos += *c;
            }
        }
        if (digitos.isEmpty())
            return std::nullopt;
        if (ponto < 0)
            ponto = int(digitos.size());
        if (c < fim && (*c == QLatin1Char('e') || *c == QLatin1Char('E'))) {
            ++c;
            bool negExp = false;
            if (c < fim && (*c == QLatin1Char('-') || *c == QLatin1Char('+')))
                negExp = *c++ == QLatin1Char('-');
            int e = 0, n = 0;
            for (; c < fim && c->unicode() >= '0' && c->unicode() <= '9'; ++c, ++n)
                if ((e = e * 10 + (c->unicode() - '0')) > 400) return std::nullopt;
            if (n == 0) return std::nullopt;
            // The exponent only moves the point: "1.5e2" keeps digits "15" with the point moved
            // from 1 to 3.
            ponto += negExp ? -e : e;
        }
        if (c != fim)
            return std::nullopt;
        // A point before the digits pads zeros on the left: "5e-3" gives point -2, digits "005",
        // so an empty integer and fraction "005".
        if (ponto < 0) {
            digitos = QString(-ponto, QLatin1Char('0')) + digitos;
            ponto = 0;
        }
        // A point past the digits pads zeros on the right: "15e3" gives integer "15000".
        if (ponto > digitos.size())
            digitos += QString(ponto - digitos.size(), QLatin1Char('0'));
        d.inteiro = digitos.left(ponto);
        d.fracao = digitos.mid(ponto);
        int zeros = 0;
        while (zeros < d.inteiro.size() && d.inteiro[zeros] == QLatin1Char('0')) ++zeros;
        d.inteiro.remove(0, zeros);
        return d;
    }

    // Rounded half away from zero to `casas` fraction digits.
    void arredonda(int casas) {
        if (fracao.size() <= casas) {
            // Too few fraction digits are padded with zeros, never rounded.
            fracao += QString(casas - fracao.size(), QLatin1Char('0'));
            return;
        }
        const bool sobe = fracao[casas] >= QLatin1Char('5');
        QString digitos = inteiro + fracao.left(casas);
        if (sobe) {
            int i = digitos.size() - 1;
            for (; i >= 0; --i) {
                if (digitos[i] == QLatin1Char('9')) {
                    digitos[i] = QLatin1Char('0');
                } else {
                    digitos[i] = QChar(digitos[i].unicode() + 1);
                    break;
                }
            }
            if (i < 0) {
                digitos.prepend(QLatin1Char('1'));
                inteiro.prepend(QLatin1Char('0'));  // one more integer digit
            }
        }
        inteiro = digitos.left(digitos.size() - casas);
        fracao = digitos.right(casas);
        // Leading zeros are stripped again, so 0.4 rounded to 0 places has an empty integer.
        while (inteiro.startsWith(QLatin1Char('0')))
            inteiro.remove(0, 1);
    }
};

// Splits on ';' outside quotes; the quote characters stay in the section, and formataSecao drops
// them.
QStringList secoes(const QString& mascara) {
    QStringList r;
    QString atual;
    QChar aspas;
    for (QChar c : mascara) {
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            aspas = c;
        } else if (c == QLatin1Char(';')) {
            r << atual;
            atual.clear();
            continue;
        }
        atual += c;
    }
    r << atual;
    return r;
}

// Formats a non-negative decimal with one section. In the mask '.' is the decimal point and ','
// before it turns on thousands grouping.
QString formataSecao(const QString& sec, Decimal d) {
    // First pass: where the placeholders are.
    int ponto = -1, intPlaceholders = 0, primeiroZeroInt = -1, decimais = 0, decimaisMin = 0;
    bool milhar = false;
    {
        QChar aspas;
        int contInt = 0;
        for (int i = 0; i < sec.size(); ++i) {
            const QChar c = sec[i];
            if (!aspas.isNull()) { if (c == aspas) aspas = QChar(); continue; }
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) { aspas = c; continue; }
            if (c == QLatin1Char('.') && ponto < 0) { ponto = i; continue; }
            if (c == QLatin1Char(',') && ponto < 0) { milhar = true; continue; }
            if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
                if (ponto < 0) {
                    // Integer digits are forced from the first '0' placeholder on: in "#,##0" it
                    // is the fourth of four, so at least one digit prints.
                    if (c == QLatin1Char('0') && primeiroZeroInt < 0)
                        primeiroZeroInt = contInt;
                    ++contInt;
                } else {
                    ++decimais;
                    // decimaisMin is the position of the last '0' after the point: "0.0#" always
                    // shows one fraction digit and the second only when it is not zero.
                    if (c == QLatin1Char('0'))
                        decimaisMin = decimais;
                }
            }
        }
        intPlaceholders = contInt;
    }
    if (intPlaceholders == 0 && decimais == 0)
        return sec;  // no digit at all: the mask is printed as it is
    // Rounded to every fraction placeholder, then trailing zeros are trimmed down to decimaisMin.
    d.arredonda(decimais);
    const int minimoInt = primeiroZeroInt < 0 ? 0 : intPlaceholders - primeiroZeroInt;
    QString inteiro = d.inteiro;
    if (inteiro.size() < minimoInt)
        inteiro = QString(minimoInt - inteiro.size(), QLatin1Char('0')) + inteiro;
    QString fracao = d.fracao;
    while (fracao.size() > decimaisMin && fracao.endsWith(QLatin1Char('0')))
        fracao.chop(1);

    // The integer digits with their separators, handed out to the placeholders from the left: the first
    // placeholder takes every digit in excess.
    auto digitoComSeparador = [&](int idx) {  // idx: position in `inteiro`
        QString s(inteiro[idx]);
        const int restantes = inteiro.size() - idx - 1;
        if (milhar && restantes > 0 && restantes % 3 == 0)
            s += QLatin1Char('.');
        return s;
    };
    QString r;
    QChar aspas;
    int placeholderInt = 0, proximoDigito = 0, placeholderFrac = 0;
    // Digits beyond the placeholders all go to the first one; when placeholders outnumber digits,
    // leading '#'s print nothing. 12345 with "#,##0" gives "12.345" and 5 gives "5".
    const int excesso = inteiro.size() - intPlaceholders;
    for (int i = 0; i < sec.size(); ++i) {
        const QChar c = sec[i];
        if (!aspas.isNull()) {
            if (c == aspas) aspas = QChar();
            else r += c;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) { aspas = c; continue; }
        if (ponto < 0 || i < ponto) {
            if (c == QLatin1Char(',')) continue;
            if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
                // Placeholder k (0-based) shows the digit aligned to it from the right.
                const int alvo = placeholderInt + excesso;  // index in `inteiro` of this placeholder
                if (placeholderInt == 0) {
                    while (proximoDigito < std::max(0, alvo + 1) && proximoDigito < inteiro.size())
                        r += digitoComSeparador(proximoDigito++);
                } else if (alvo >= 0 && alvo < inteiro.size()) {
                    r += digitoComSeparador(proximoDigito++);
                }
                ++placeholderInt;
                continue;
            }
            // Any other character outside quotes is copied where it stands.
            r += c;
        } else if (i == ponto) {
            // The decimal comma prints only when fraction digits remain: 5 with "0.##" gives "5".
            if (!fracao.isEmpty())
                r += QLatin1Char(',');
        } else {
            if (c == QLatin1Char(',')) continue;
            if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
                // Placeholders past the trimmed fraction print nothing.
                if (placeholderFrac < fracao.size())
                    r += fracao[placeholderFrac];
                ++placeholderFrac;
                continue;
            }
            r += c;
        }
    }
    return r;
}

// Fills an edit mask "forma;keep;blank": each of 0 9 # L l A a C c takes the next value character,
// or the blank character (a space by default) once the value runs out; '!', '>' and '<' are
// dropped.
QString mascaraTexto(const QString& mascara, const QString& valor) {
    const QStringList s = mascara.split(QLatin1Char(';'));
    const QString forma = s.value(0);
    // Unless the second part is "0", a literal matching the value's next character consumes it, so
    // "(99)" gives "(12)" for both "12" and "(12)".
    const bool guardaLiterais = s.size() < 2 || s[1].trimmed() != QLatin1String("0");
    const QChar branco = s.size() > 2 && !s[2].isEmpty() ? s[2][0] : QLatin1Char(' ');
    QString r;
    int v = 0;
    for (int i = 0; i < forma.size(); ++i) {
        QChar c = forma[i];
        if (c == QLatin1Char('!') || c == QLatin1Char('>') || c == QLatin1Char('<'))
            continue;
        bool literal = false;
        // A backslash makes the next mask character a literal.
        if (c == QLatin1Char('\\') && i + 1 < forma.size()) {
            c = forma[++i];
            literal = true;
        } else if (!QStringLiteral("09#LlAaCc").contains(c)) {
            literal = true;
        }
        if (literal) {
            r += c;
            if (guardaLiterais && v < valor.size() && valor[v] == c)
                ++v;
            continue;
        }
        r += v < valor.size() ? valor[v++] : branco;
    }
    return r;
}

// Dates get midnight and times are put on a fixed base date, so both format as full date-times.
QDateTime comoDataHora(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.metaType().id() == QMetaType::QTime)
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    return v.toDateTime();
}

} // namespace

// Gives the exact decimal text of a numeric value, or nullopt for null, invalid, non-finite or
// non-numeric values. Strings and byte arrays count only when Decimal::le accepts them and come
// back trimmed, as written.
std::optional<QString> DecimalDe(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid())
        return std::nullopt;
    switch (valor.metaType().id()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::Long:
        return QString::number(valor.toLongLong());
    case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::UShort: case QMetaType::ULong:
        return QString::number(valor.toULongLong());
    case QMetaType::Double: case QMetaType::Float: {
        const double d = valor.toDouble();
        if (!std::isfinite(d))
            return std::nullopt;
        // 15 significant digits: what a double holds, without the binary noise (0.1 + 0.2).
        return QString::number(d, 'g', 15);
    }
    case QMetaType::QString: case QMetaType::QByteArray: {
        const QString t = valor.toString().trimmed();
        if (Decimal::le(t))
            return t;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Text that is not a decimal is returned unchanged.
QString FormataNumero(const QString& mascara, const QString& decimal) {
    auto d = Decimal::le(decimal);
    if (!d)
        return decimal;
    const QStringList s = secoes(mascara);
    const bool zero = d->zero();
    // A non-empty zero section serves values that are zero before rounding; a non-empty negative
    // section gets the magnitude and prints no sign of its own.
    if (zero && s.size() > 2 && !s[2].isEmpty())
        return formataSecao(s[2], *d);
    if (d->negativo && s.size() > 1 && !s[1].isEmpty()) {
        d->negativo = false;
        return formataSecao(s[1], *d);
    }
    const bool negativo = d->negativo;
    d->negativo = false;
    // Otherwise the first section formats the magnitude and the sign is added back afterwards.
    QString r = formataSecao(s[0], *d);
    // A value that rounds to zero prints without its sign.
    Decimal arred = *d;
    // Rounds a copy to the section's fraction places: -0.004 with "0.00" gives "0,00" without a
    // minus.
    if (negativo) {
        int decimais = 0;
        bool depois = false;
        for (QChar c : s[0]) {
            if (c == QLatin1Char('.')) depois = true;
            else if (depois && (c == QLatin1Char('0') || c == QLatin1Char('#'))) ++decimais;
        }
        arred.arredonda(decimais);
        if (!arred.zero())
            r.prepend(QLatin1Char('-'));
    }
    return r;
}

QString FormataNumero(const QString& mascara, double valor) {
    const auto d = DecimalDe(valor);
    // Non-finite values give an empty string.
    return d ? FormataNumero(mascara, *d) : QString();
}

// tipo, when valid, overrides the value's own type in choosing the form. Dates print dd/mm/yyyy,
// times hh:nn:ss, and date-times whose time is not midnight print both.
QString TextoValor(const QVariant& valor, QMetaType tipo) {
    if (valor.isNull() || !valor.isValid())
        return {};
    const QMetaType t = tipo.isValid() ? tipo : valor.metaType();
    if (ehData(valor.metaType()) || (ehData(t) && valor.canConvert<QDateTime>())) {
        const QDateTime dt = comoDataHora(valor);
        if (valor.metaType().id() == QMetaType::QTime || t.id() == QMetaType::QTime)
            return FormataDataHora(QStringLiteral("hh:nn:ss"), dt);
        if (t.id() == QMetaType::QDate || dt.time() == QTime(0, 0))
            return FormataDataHora(QStringLiteral("dd/mm/yyyy"), dt);
        return FormataDataHora(QStringLiteral("dd/mm/yyyy hh:nn:ss"), dt);
    }
    // Numbers and numeric-typed decimal strings print plainly; a minus appears only for non-zero
    // values, so "-0" prints "0".
    if (ehNumerico(t) || ehNumerico(valor.metaType())) {
        if (auto d = DecimalDe(valor)) {
            QString s = *d;
            if (auto dec = Decimal::le(s)) {
                // Plain form: no thousands, "," decimals, no trailing zeros beyond what the value has.
                QString r = (dec->negativo && !dec->zero() ? QStringLiteral("-") : QString())
                            + (dec->inteiro.isEmpty() ? QStringLiteral("0") : dec->inteiro);
                QString f = dec->fracao;
                // Only doubles drop trailing zeros: "2.50" read from a numeric field prints
                // "2,50".
                if (valor.metaType().id() == QMetaType::Double)
                    while (f.endsWith(QLatin1Char('0'))) f.chop(1);
                if (!f.isEmpty())
                    r += QLatin1Char(',') + f;
                return r;
            }
        }
    }
    if (valor.metaType().id() == QMetaType::Bool)
        return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return valor.toString();
}

QString FormataMascara(const QString& mascara, const QVariant& valor, QMetaType tipo) {
    // With no mask the plain form is used; with a mask, null values give an empty string and date
    // types use the mask as a date pattern.
    if (mascara.isEmpty())
        return TextoValor(valor, tipo);
    if (valor.isNull() || !valor.isValid())
        return {};
    const QMetaType t = tipo.isValid() ? tipo : valor.metaType();
    if (ehData(valor.metaType()) || ehData(t))
        return FormataDataHora(mascara, comoDataHora(valor));
    // Edit masks carry "\\" escapes or end in ";0;_" / ";1;_".
    const int n = int(mascara.size());
    const bool edicao = mascara.contains(QLatin1Char('\\')) ||
                        (n >= 3 && mascara[n - 3] == QLatin1Char(';') && (mascara[n - 2] == QLatin1Char('0') || mascara[n - 2] == QLatin1Char('1')) &&
                         mascara[n - 1] == QLatin1Char(';')) ||
                        (n >= 4 && mascara[n - 4] == QLatin1Char(';') && (mascara[n - 3] == QLatin1Char('0') || mascara[n - 3] == QLatin1Char('1')) &&
                         mascara[n - 2] == QLatin1Char(';'));
    // Numeric values always use the number sections, even with an edit-looking mask; for plain
    // masks any value that reads as a decimal uses them too.
    if (!edicao || ehNumerico(t) || ehNumerico(valor.metaType()))
        if (auto d = DecimalDe(valor))
            return FormataNumero(mascara, *d);
    if (edicao)
        return mascaraTexto(mascara, valor.toString());
    // A plain mask on a non-numeric text is tried as a date-time pattern, else the text prints as
    // it is.
    if (auto dt = ConverteDataHora(valor.toString()))
        return FormataDataHora(mascara, *dt);
    return valor.toString();
}
