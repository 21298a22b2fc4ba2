/*
 * Turns values and names into the text the export files use. The value formatter chooses a form by
 * the value's own type, consulting the column type only to spot exact decimal text, and its field
 * overload then trims CHAR padding. The line cleaner fits a value into one TXT/CSV field, and the
 * remaining functions check and build a definition's file name. Nothing here keeps state between
 * calls.
 */
#include "TextoExportacao.h"

#include "Funcoes.h"

#include <QDateTime>
#include <QRegularExpression>

namespace TextoExportacao {

namespace {

// Exact decimal text ("-12.50") in general form: no trailing zeros, "," as separator.
QString decimal(QString t) {
    // Zeros are trimmed only after a decimal point: "-12.50" becomes "-12,5", "3.000" becomes "3",
    // and "100" keeps its zeros.
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    // "-0.00" trims to "-0", which is written as "0".
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Dates and times are written for every row: put the digits in place instead of parsing a format
// each time (years outside 1..9999 as Qt writes them).
void doisDigitos(QChar*& p, int n) {
    *p++ = QChar(u'0' + n / 10);
    *p++ = QChar(u'0' + n % 10);
}

QString data(const QDate& d) {
    int ano = 0, mes = 0, dia = 0;
    d.getDate(&ano, &mes, &dia);
    // Years 1 to 9999 are written as two digit pairs, 2024 giving "20" then "24", so day 5 of
    // month 3 becomes "05/03/2024"; other years use QDate::toString.
    if (ano < 1 || ano > 9999)
        return d.toString(QStringLiteral("dd/MM/yyyy"));
    QString t(10, Qt::Uninitialized);
    QChar* p = t.data();
    doisDigitos(p, dia);
    *p++ = QLatin1Char('/');
    doisDigitos(p, mes);
    *p++ = QLatin1Char('/');
    doisDigitos(p, ano / 100);
    doisDigitos(p, ano % 100);
    return t;
}

QString hora(const QTime& h) {
    if (!h.isValid())
        return {};
    QString t(8, Qt::Uninitialized);
    QChar* p = t.data();
    doisDigitos(p, h.hour());
    *p++ = QLatin1Char(':');
    doisDigitos(p, h.minute());
    *p++ = QLatin1Char(':');
    doisDigitos(p, h.second());
    return t;
}

QString real(double d) {
    // Up to 15 significant digits; exponent form is upper-cased, so 1e20 becomes "1E+20" and 0.1
    // becomes "0,1".
    QString t = QString::number(d, 'g', 15);
    if (t.contains(QLatin1Char('e')))
        return t.replace(QLatin1Char('.'), QLatin1Char(',')).toUpper();
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

bool numerico(QMetaType tipo) {
    switch (tipo.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString valor(const QVariant& v, QMetaType tipo) {
    if (!v.isValid() || v.isNull())
        return {};
    // The value's own type chooses the form; tipo matters only for a string in a Double or Float
    // column.
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return real(v.toDouble());
    case QMetaType::QDate:
        return data(v.toDate());
    case QMetaType::QTime:
        return hora(v.toTime());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid())
            return {};
        const QTime h = dt.time();
        // Exactly 00:00:00.000 gives the date alone; one millisecond later the time "00:00:00" is
        // written.
        if (h == QTime(0, 0))
            return data(dt.date());
        return data(dt.date()) + QLatin1Char(' ') + hora(h);
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    case QMetaType::QString:
        // NUMERIC columns arrive as exact decimal text.
        if (tipo.id() == QMetaType::Double || tipo.id() == QMetaType::Float)
            return decimal(v.toString());
        return v.toString();
    default:
        return v.toString();
    }
}

QString valor(const QVariant& v, const QSqlField& campo) {
    QString t = valor(v, campo.metaType());
    // CHAR(n) arrives padded to the 4n bytes a UTF-8 character may take.
    constexpr int kSqlText = 452;
    // A CHAR(10) column reporting length 40 gives largura 10, so "abc" with 37 trailing blanks is
    // cut back to 10 characters; blanks within the width stay.
    const int largura = campo.length() / 4;
    if (campo.typeID() == kSqlText && largura > 0)
        while (t.size() > largura && t.endsWith(QLatin1Char(' ')))
            t.chop(1);
    return t;
}

QString limpa(QString texto, const QString& separador) {
    if (texto.isEmpty())
        return QStringLiteral(" ");
    // Most values hold nothing to clean. A one-character separator without case forms (";", "|", a
    // tab) is sought as a character, which is much cheaper than a search ignoring case.
    const bool semCaixa = separador.size() == 1 && separador[0].toLower() == separador[0].toUpper();
    const bool temSeparador = !separador.isEmpty() && (semCaixa ? texto.contains(separador[0]) : texto.contains(separador, Qt::CaseInsensitive));
    if (!temSeparador && !texto.contains(QLatin1Char('\r')) && !texto.contains(QLatin1Char('\n')))
        return texto;
    // CR LF pairs are replaced before lone CR and LF are removed, so "a", CR, LF, "b" gives "a b",
    // not "ab".
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    texto.remove(QLatin1Char('\r'));
    texto.remove(QLatin1Char('\n'));
    if (!separador.isEmpty())
        texto.replace(separador, QStringLiteral(" "), Qt::CaseInsensitive);
    // A value made only of line breaks ends empty and gets one blank, like an empty input.
    return texto.isEmpty() ? QStringLiteral(" ") : texto;
}

bool complementar(const QString& coluna) {
    return coluna.toUpper().startsWith(QLatin1String("COMP_"));
}

QString nomeSeguro(QString nome) {
    // "a/b:c" becomes "a-b-c".
    for (QChar& c : nome)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32)
            c = QLatin1Char('-');
    return nome;
}

bool saiDaPasta(const QString& nome) {
    static const QRegularExpression unidade(QStringLiteral("^[A-Za-z]:"));
    // "C:arq.txt" counts as leaving even without a slash.
    if (nome.startsWith(QLatin1Char('/')) || nome.startsWith(QLatin1Char('\\')) || unidade.match(nome).hasMatch())
        return true;
    static const QRegularExpression partes(QStringLiteral("[/\\\\]"));
    const QStringList lista = nome.split(partes);
    // Parts are compared after trimming, so "sub/ .. /x" is refused while "a..b" is not.
    for (const QString& p : lista)
        if (p.trimmed() == QLatin1String(".."))
            return true;
    return false;
}

QString comExtensao(const QString& nomeArquivo, int tipoArquivo) {
    if (tipoArquivo == 2)
        return nomeArquivo + QStringLiteral(".csv");
    // The dot is sought only after the last slash or backslash, so "dir.v/arq" becomes
    // "dir.v/arq.txt" and "arq.dat" stays; with no separator barra is -1 and the search starts at
    // 0.
    const qsizetype barra = std::max(nomeArquivo.lastIndexOf(QLatin1Char('/')), nomeArquivo.lastIndexOf(QLatin1Char('\\')));
    return nomeArquivo.indexOf(QLatin1Char('.'), barra + 1) >= 0 ? nomeArquivo : nomeArquivo + QStringLiteral(".txt");
}

bool temDatas(const QString& nome) {
    return nome.contains(QLatin1String("<DATA INICIAL")) || nome.contains(QLatin1String("<DATA FINAL"));
}

QString trocaDatas(QString nome, const QDate& inicial, const QDate& final) {
    for (const auto& [tag, data] : {std::pair{QStringLiteral("<DATA INICIAL"), inicial}, std::pair{QStringLiteral("<DATA FINAL"), final}}) {
        // Only the first occurrence of each tag sets the pattern, but the replace then changes
        // every copy of that whole tag text, ignoring case; a tag with no closing ">" stays.
        const qsizetype inicio = nome.indexOf(tag);
        if (inicio < 0)
            continue;
        const qsizetype fim = nome.indexOf(QLatin1Char('>'), inicio);
        if (fim < 0)
            continue;
        const QString inteiro = nome.mid(inicio, fim - inicio + 1);
        const QString padrao = nome.mid(inicio + tag.size(), fim - inicio - tag.size());
        nome.replace(inteiro, FormataDataHora(padrao, data), Qt::CaseInsensitive);
    }
    return nome;
}

} // namespace TextoExportacao
