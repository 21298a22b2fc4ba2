/*
 * Turns source values into statement parameter values and back into text. paraTipo is the path for
 * binding: it picks a branch by the parameter's TipoParametro and uses the helpers below to parse
 * the text forms of dates, times, booleans and numbers. texto renders a value the way a template
 * shows it, and literal renders it as SQL text. Each parser tries a fixed list of formats in order
 * and takes the first that gives a valid value. A refusal never throws; it returns an invalid
 * QVariant and, when a pointer is given, puts the message in *erro.
 */
#include "ValorParametro.h"

#include <QDateTime>
#include <QRegularExpression>

#include <ibase.h>

namespace ValorParametro {

namespace {

// An invalid QVariant and a valid but null one count the same, so every function below treats both
// as null.
bool nulo(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// Only these built-in types count as numbers. Digits held in a QString are not numeric here and go
// through numeroCanonico instead. Bool is not listed, so paraTipo handles it on its own.
bool ehNumerico(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Number text with a '.' point, or empty when `t` is no number. A comma is the decimal separator
// (points before it group thousands); without a comma a single point is the decimal point.
QString numeroCanonico(QString t, bool pontoDecimal) {
    t = t.trimmed();
    // Inner spaces are dropped, so "1 234,5" reads as "1234,5" and then becomes "1234.5".
    t.remove(QLatin1Char(' '));
    // When pontoDecimal is set, a comma is left as it is, so "12,5" fails the final pattern and
    // the function returns empty.
    if (!pontoDecimal && t.contains(QLatin1Char(','))) {
        static const QRegularExpression milhares(QStringLiteral("^[-+]?\\d{1,3}(\\.\\d{3})+,"));
        // Points next to a comma are accepted only as groups of three digits from the start.
        // "1.234,50" matches and becomes "1234.50", while "12.34,5" returns empty.
        if (t.contains(QLatin1Char('.')) && !milhares.match(t).hasMatch())
            return {};
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    // The accepted form is an optional sign, then digits with an optional fraction, or a leading
    // point as in ".5". Exponents fail, and so does a second point, as in "1.234.567".
    static const QRegularExpression numero(QStringLiteral("^[-+]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    return numero.match(t).hasMatch() ? t : QString();
}

QDate leData(const QString& t) {
    // Each format must match the whole text. The d/M form takes single-digit days and months that
    // the two-digit form refuses.
    for (const char* f : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "dd.MM.yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid())
            return d;
    }
    return {};
}

QDateTime leDataHora(const QString& t) {
    for (const char* f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "d/M/yyyy HH:mm:ss", "d/M/yyyy HH:mm",
                          "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz",
                          "dd/MM/yyyy HH:mm:ss.zzz"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(f));
        if (d.isValid())
            return d;
    }
    // A bare date, with no time in it, becomes the start of that day.
    const QDate d = leData(t);
    return d.isValid() ? d.startOfDay() : QDateTime();
}

QString textoNumero(const QVariant& v) {
    // Doubles get up to 15 significant digits in 'g' form, so 12.5 gives "12.5". Other numeric
    // types use QVariant's own text.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// Lets every refusal in paraTipo be one return statement. erro may be null.
QVariant recusa(QString* erro, const QString& texto) {
    if (erro)
        *erro = texto;
    return {};
}

} // namespace

QString texto(const QVariant& v, const ColunaOrigem& c) {
    if (nulo(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        // A date-time at exactly midnight is shown as a date alone, so it reads the same as a
        // QDate.
        return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("dd/MM/yyyy"))
                                       : d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // Bytes are taken as UTF-8 text.
    case QMetaType::QByteArray: return QString::fromUtf8(v.toByteArray());
    default: break;
    }
    if (ehNumerico(v))
        return textoNumero(v).replace(QLatin1Char('.'), QLatin1Char(','));
    if (c.decimais > 0)
        return v.toString().replace(QLatin1Char('.'), QLatin1Char(','));
    return v.toString();
}

QVariant paraTipo(const QVariant& v, const ColunaOrigem& c, const TipoParametro& t, QString* erro) {
    // A null, or blank text bound for a parameter that is not text, counts as missing. Blank text
    // bound for a text parameter goes on as text.
    if (nulo(v) || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty() && !DescricaoComando::ehTexto(t)))
        return nulo(v) && DescricaoComando::ehTexto(t) && !t.anulavel ? QVariant(QString()) : QVariant();
    const bool ehTextoOrigem = v.typeId() == QMetaType::QString;
    // The text parsers below read only bruto, which is empty unless the source is a QString. So an
    // Int source bound to a date parameter is refused.
    const QString bruto = ehTextoOrigem ? v.toString() : QString();
    if (DescricaoComando::ehTexto(t))
        return texto(v, c);
    switch (t.tipo) {
    case SQL_TYPE_DATE: {
        if (v.typeId() == QMetaType::QDate)
            return v;
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().date();
        const QDate d = leData(bruto.trimmed());
        if (d.isValid())
            return d;
        // Text that carries a time fails leData, because each format must match the whole text.
        // Here it is read as a date-time, and its time is dropped.
        const QDateTime dh = leDataHora(bruto.trimmed());
        if (dh.isValid())
            return dh.date();
        return recusa(erro, QStringLiteral("O valor \"%1\" não é uma data válida.").arg(texto(v, c)));
    }
    case SQL_TIMESTAMP: {
        if (v.typeId() == QMetaType::QDateTime)
            return v;
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().startOfDay();
        const QDateTime d = leDataHora(bruto.trimmed());
        if (d.isValid())
            return d;
        return recusa(erro, QStringLiteral("O valor \"%1\" não é uma data e hora válida.").arg(texto(v, c)));
    }
    case SQL_TYPE_TIME: {
        if (v.typeId() == QMetaType::QTime)
            return v;
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().time();
        // The last form takes a single-digit hour, as in "7:05".
        for (const char* f : {"HH:mm:ss", "HH:mm", "H:mm"}) {
            const QTime h = QTime::fromString(bruto.trimmed(), QLatin1String(f));
            if (h.isValid())
                return h;
        }
        return recusa(erro, QStringLiteral("O valor \"%1\" não é uma hora válida.").arg(texto(v, c)));
    }
    case SQL_BOOLEAN:
        if (v.typeId() == QMetaType::Bool || ehNumerico(v))
            return v.toBool();
        if (bruto.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || bruto.trimmed() == QLatin1String("1"))
            return true;
        if (bruto.trimmed().compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || bruto.trimmed() == QLatin1String("0"))
            return false;
        return recusa(erro, QStringLiteral("O valor \"%1\" não é um valor lógico válido.").arg(texto(v, c)));
    case SQL_BLOB:
        // Any value that is not already bytes goes in as the UTF-8 of its template text, so a date
        // is stored as "dd/MM/yyyy".
        return v.typeId() == QMetaType::QByteArray ? v : QVariant(texto(v, c).toUtf8());
    default: break;
    }
    if (!DescricaoComando::ehNumero(t))
        return v;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    if (ehNumerico(v))
        return v;
    // Text is normalized first. With decimais 0, "1.234,50" becomes "1234.50", which then goes on
    // as the double 1234.5.
    const QString n = numeroCanonico(v.toString(), c.decimais > 0);
    if (n.isEmpty())
        return recusa(erro, QStringLiteral("O valor \"%1\" não é um número válido.").arg(v.toString()));
    // The integer path is only for scale 0 and non-floating types. "42" gives the qlonglong 42,
    // while "1234.50" or a value past 64 bits fails toLongLong and falls through to a double.
    if (t.escala == 0 && t.tipo != SQL_FLOAT && t.tipo != SQL_DOUBLE && t.tipo != SQL_D_FLOAT) {
        bool ok = false;
        const qlonglong inteiro = n.toLongLong(&ok);
        if (ok)
            return inteiro;
    }
    return n.toDouble();
}

QString literal(const QVariant& v) {
    if (nulo(v))
        return QStringLiteral("null");
    switch (v.typeId()) {
    case QMetaType::QDate: return QLatin1Char('\'') + v.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
    case QMetaType::QDateTime:
        // Milliseconds are left out of the date-time text.
        return QLatin1Char('\'') + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\'');
    case QMetaType::QTime: return QLatin1Char('\'') + v.toTime().toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('\'');
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::QByteArray: {
        // Bytes are read as UTF-8 and quoted like text.
        QString t = QString::fromUtf8(v.toByteArray());
        return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    }
    default: break;
    }
    if (ehNumerico(v))
        return textoNumero(v);
    QString t = v.toString();
    // Any other value is quoted with its quotes doubled: O'Neil becomes 'O''Neil'.
    return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

} // namespace ValorParametro
