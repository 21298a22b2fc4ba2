/*
 * Converts typed date and time texts to QDateTime, and formats dates with Portuguese day and month
 * names. ConverteDataHora reads "d/m[/y] [h:m[:s]]" or a bare time, taking a missing year from the
 * session clock. FormataDataHora walks a format of repeated letters and quoted literals, and
 * DataPorExtenso is built on it.
 */
#include "Funcoes.h"

#include "Sessao.h"

#include <QRegularExpression>

namespace {

const char* const kMeses[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                              "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
const char* const kMesesCurtos[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                    "jul", "ago", "set", "out", "nov", "dez"};
const char* const kDias[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                             "sexta-feira", "sábado", "domingo"};
const char* const kDiasCurtos[] = {"seg", "ter", "qua", "qui", "sex", "sáb", "dom"};

// Two-digit years fall within fifty years of today, as the platform's date conversion does.
int anoCompleto(int ano, int digitos) {
    if (digitos > 2)
        return ano;
    const int atual = Sessao::atual().relogio.hoje().year();
    const int limite = atual - 50;
    // Example with the current year at 2030: limite is 1980 and its century base 1900, so "85"
    // gives 1985, while "20" gives 1920, below the limit, hence 2020. Years of three or more
    // digits are taken as written.
    int r = ano + (limite - limite % 100);
    if (r < limite)
        r += 100;
    return r;
}

} // namespace

std::optional<QDateTime> ConverteDataHora(const QString& texto) {
    static const QRegularExpression reData(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})(?:/(\\d{1,4}))?(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?$"));
    static const QRegularExpression reHora(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;

    // A bare time is tried first and gets the fixed date below, with no day of its own.
    if (const auto m = reHora.match(t); m.hasMatch()) {
        const QTime h(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
        if (!h.isValid())
            return std::nullopt;
        return QDateTime(QDate(1899, 12, 30), h);
    }
    const auto m = reData.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const int dia = m.captured(1).toInt();
    const int mes = m.captured(2).toInt();
    // Without a year the session clock's current year is used, so "5/3" means that day of this
    // year.
    int ano = Sessao::atual().relogio.hoje().year();
    if (!m.captured(3).isEmpty())
        ano = anoCompleto(m.captured(3).toInt(), m.captured(3).size());
    const QDate d(ano, mes, dia);
    // QDate rejects impossible days such as 31/2, so those return nullopt instead of rolling into
    // the next month.
    if (!d.isValid())
        return std::nullopt;
    QTime h(0, 0);
    if (!m.captured(4).isEmpty()) {
        h = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
        if (!h.isValid())
            return std::nullopt;
    }
    return QDateTime(d, h);
}

bool DataValida(const QString& texto) {
    return ConverteDataHora(texto).has_value();
}

QString FormataDataHora(const QString& formato, const QDateTime& momento) {
    const QDate d = momento.date();
    const QTime h = momento.time();
    QString r;
    const int n = formato.size();
    bool ultimoFoiHora = false;  // "m" right after an hour means minutes
    for (int i = 0; i < n;) {
        const QChar c = formato[i];
        const QChar lc = c.toLower();
        int k = 1;
        // k counts the run of the same letter in either case, so "dd" and "DD" both give a
        // two-digit day.
        while (i + k < n && formato[i + k].toLower() == lc)
            ++k;
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // Quoted text is copied without its quotes; an unclosed quote copies the rest of the
            // format.
            const int fim = formato.indexOf(c, i + 1);
            r += formato.mid(i + 1, (fim < 0 ? n : fim) - i - 1);
            i = fim < 0 ? n : fim + 1;
            continue;
        }
        if (lc == QLatin1Char('a') && formato.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            r += h.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
            continue;
        }
        switch (lc.unicode()) {
        case 'd':
            if (k == 1) r += QString::number(d.day());
            else if (k == 2) r += QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
            else if (k == 3) r += QString::fromUtf8(kDiasCurtos[d.dayOfWeek() - 1]);
            else r += QString::fromUtf8(kDias[d.dayOfWeek() - 1]);
            ultimoFoiHora = false;
            break;
        case 'm':
            // Example: in "hh:mm" the ':' keeps ultimoFoiHora set, so "mm" gives minutes; in
            // "dd/mm" it gives the month. Three or more m's always give a month name.
            if (ultimoFoiHora && k <= 2) {
                r += k == 1 ? QString::number(h.minute()) : QStringLiteral("%1").arg(h.minute(), 2, 10, QLatin1Char('0'));
            } else if (k == 1) r += QString::number(d.month());
            else if (k == 2) r += QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
            else if (k == 3) r += QString::fromUtf8(kMesesCurtos[d.month() - 1]);
            else r += QString::fromUtf8(kMeses[d.month() - 1]);
            ultimoFoiHora = false;
            break;
        case 'y':
            // Two or fewer y's give the year modulo 100, padded; any longer run gives four digits,
            // so "yyy" is a four-digit year.
            r += k <= 2 ? QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'))
                        : QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
            break;
        case 'h':
            r += k == 1 ? QString::number(h.hour()) : QStringLiteral("%1").arg(h.hour(), 2, 10, QLatin1Char('0'));
            ultimoFoiHora = true;
            i += k;
            continue;
        case 'n':
            r += k == 1 ? QString::number(h.minute()) : QStringLiteral("%1").arg(h.minute(), 2, 10, QLatin1Char('0'));
            break;
        case 's':
            r += k == 1 ? QString::number(h.second()) : QStringLiteral("%1").arg(h.second(), 2, 10, QLatin1Char('0'));
            break;
        case 'z':
            // One or two z's print the milliseconds unpadded; three or more pad them to three
            // digits.
            r += k < 3 ? QString::number(h.msec()) : QStringLiteral("%1").arg(h.msec(), 3, 10, QLatin1Char('0'));
            break;
        default:
            // Any other character is copied with its whole run; only ':' and ' ' keep a preceding
            // hour in effect for a following "m".
            r += QString(k, c);
            if (c != QLatin1Char(':') && c != QLatin1Char(' '))
                ultimoFoiHora = false;
            i += k;
            continue;
        }
        i += k;
    }
    return r;
}

QString FormataDataHora(const QString& formato, const QDate& data) {
    return FormataDataHora(formato, QDateTime(data, QTime(0, 0)));
}

QString DataPorExtenso(const QDate& data) {
    // The quoted "de" keeps its 'd' from being read as a day; the result reads like
    // "Segunda-feira, 05 de março de ..." once its first letter is raised.
    QString t = FormataDataHora(QStringLiteral("dddd, dd \"de\" mmmm \"de\" yyyy"), data);
    if (!t.isEmpty())
        t[0] = t[0].toUpper();
    return t;
}
