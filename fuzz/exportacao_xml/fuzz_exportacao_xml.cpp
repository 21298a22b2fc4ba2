// libFuzzer target of the two XML export writers. The input makes up the columns of a result (names,
// types, NUMERIC scales, CHAR widths) and its rows (nulls, quotes, control characters, bytes that are
// not UTF-8, lone surrogates, long texts, dates). The data packet written a row at a time must read
// back through PacoteDados with every value as it was given, and be the bytes PacoteXml writes for the
// whole table; the plain file must parse, with a <row> per row and an element per column. A row or a
// header is refused only for a text XML has no form for.
#include "EscritaXml.h"
#include "Erro.h"
#include "PacoteXml.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QDateTime>
#include <QSqlField>
#include <QXmlStreamReader>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// kTipos ends the list and counts the 12 types. Column types are drawn from 0 to kTipos - 1, and
// kMeta in campo is indexed in this same order.
enum Tipo : int { Int, Short, LongLong, Double, Numeric, Date, Time, DateTime, Blob, Varchar, Char, Bool, kTipos };

struct Coluna {
    Tipo tipo;
    int escala = 0;   // NUMERIC places
    int largura = 0;  // CHAR characters
};

[[noreturn]] void falha(const char* porque, const QString& detalhe = {}) {
    std::fprintf(stderr, "%s %s\n", porque, qPrintable(detalhe));
    std::abort();
}

// Takes up to maximo bytes, then makes one more choice. The bytes are either decoded as UTF-8 or
// reinterpreted as UTF-16 units of two bytes each, dropping an odd last byte, so 5 bytes give 2
// units.
QString texto(FuzzedDataProvider& f, size_t maximo) {
    const std::string b = f.ConsumeRandomLengthString(maximo);
    if (f.ConsumeBool())
        return QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size()));
    // Raw UTF-16 units: lone surrogates and any control character.
    return QString(reinterpret_cast<const QChar*>(b.data()), static_cast<qsizetype>(b.size() / 2));
}

// Whether XML 1.0 has no form for a character of the text.
bool semFormaXml(const QString& s) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (s[i].isSurrogate() || u == 0xFFFE || u == 0xFFFF || (u < 0x20 && u != 9 && u != 10 && u != 13))
            return true;
    }
    return false;
}

QString digitos(FuzzedDataProvider& f, int n) {
    QString t;
    for (int i = 0; i < n; ++i)
        t += QChar(u'0' + f.ConsumeIntegralInRange<int>(0, 9));
    return t;
}

// One value in six (a draw of 0 out of 0..5) is null. The null is typed QString for text columns
// and Int for all others.
QVariant valor(FuzzedDataProvider& f, const Coluna& c) {
    if (f.ConsumeIntegralInRange<int>(0, 5) == 0)
        return QVariant(QMetaType(c.tipo == Varchar || c.tipo == Char ? QMetaType::QString : QMetaType::Int));
    switch (c.tipo) {
    case Int: return f.ConsumeIntegral<qint32>();
    case Short: return static_cast<int>(f.ConsumeIntegral<qint16>());
    case LongLong: return f.ConsumeIntegral<qint64>();
    case Double: return f.ConsumeFloatingPoint<double>();
    case Numeric: {
        // The exact text the connection gives a NUMERIC(18, escala) value.
        QString t = f.ConsumeBool() ? QStringLiteral("-") : QString();
        // The integer part has 1 to 18 - escala digits. With escala 2, that allows at most 16
        // digits before the point and 2 after, 18 in all. Leading zeros such as "007.50" can
        // occur; canonico removes them when values are compared.
        t += digitos(f, f.ConsumeIntegralInRange<int>(1, 18 - c.escala));
        return t + QLatin1Char('.') + digitos(f, c.escala);
    }
    case Date: return QDate(1, 1, 1).addDays(f.ConsumeIntegralInRange<qint64>(0, 3652058));
    // Any millisecond of a day, 0 to 86399999.
    case Time: return QTime::fromMSecsSinceStartOfDay(f.ConsumeIntegralInRange<int>(0, 86399999));
    case DateTime:
        return QDateTime(QDate(1, 1, 1).addDays(f.ConsumeIntegralInRange<qint64>(0, 3652058)),
                         QTime::fromMSecsSinceStartOfDay(f.ConsumeIntegralInRange<int>(0, 86399999)));
    case Blob: {
        const std::string b = f.ConsumeRandomLengthString(600);
        return QByteArray(b.data(), static_cast<qsizetype>(b.size()));
    }
    case Varchar: return texto(f, 600);
    case Char: {
        // Takes at most 2 × largura bytes. Trailing spaces are dropped before padding so that
        // igual can cut the padding back. With largura 3, "ab " becomes "ab", then "ab" plus 10
        // spaces, 12 characters in all.
        QString t = texto(f, static_cast<size_t>(c.largura) * 2);
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        // The UTF-8 connection pads CHAR(n) to the 4n bytes a character may take.
        return t.leftJustified(c.largura * 4, QLatin1Char(' '));
    }
    case Bool: return f.ConsumeBool();
    default: return {};
    }
}

// Builds the record field for a column. NUMERIC maps to Double with its scale put in precision.
// VARCHAR gets length 2400, and CHAR gets its padded length of 4 × largura and SQL type 452.
QSqlField campo(const QString& nome, const Coluna& c) {
    static constexpr QMetaType::Type kMeta[] = {QMetaType::Int, QMetaType::Short, QMetaType::LongLong,
                                                QMetaType::Double, QMetaType::Double, QMetaType::QDate,
                                                QMetaType::QTime, QMetaType::QDateTime, QMetaType::QByteArray,
                                                QMetaType::QString, QMetaType::QString, QMetaType::Bool};
    QSqlField f(nome, QMetaType(kMeta[c.tipo]));
    if (c.tipo == Numeric)
        f.setPrecision(c.escala);
    if (c.tipo == Varchar)
        f.setLength(2400);
    if (c.tipo == Char) {
        f.setLength(c.largura * 4);
        f.setSqlType(452);
    }
    return f;
}

// A decimal text without sign of zero, leading zeros or trailing places.
QString canonico(QString t) {
    const bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo)
        t.remove(0, 1);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    while (t.size() > 1 && t.startsWith(QLatin1Char('0')) && t[1] != QLatin1Char('.'))
        t.remove(0, 1);
    return negativo && t != QLatin1String("0") ? QLatin1Char('-') + t : t;
}

// The value a packet field must read back for a value given.
bool igual(const Coluna& c, const QVariant& dado, const QVariant& lido) {
    // A null given must read back as an invalid QVariant, and a non-null value must not. Integers
    // compare as long long, doubles exactly or both NaN, and NUMERIC by canonical text. A blob
    // compares as the UTF-8 text of its bytes, and Bool as "true" or "false".
    if (dado.isNull())
        return !lido.isValid();
    if (!lido.isValid())
        return false;
    switch (c.tipo) {
    case Int:
    case Short:
    case LongLong: return lido.toLongLong() == dado.toLongLong();
    case Double: {
        const double a = dado.toDouble(), b = lido.toDouble();
        return (std::isnan(a) && std::isnan(b)) || a == b;
    }
    case Numeric: return canonico(lido.toString()) == canonico(dado.toString());
    case Date: return lido.toDate() == dado.toDate();
    case Time: return lido.toTime() == dado.toTime();
    case DateTime: return lido.toDateTime() == dado.toDateTime();
    case Blob: return lido.toString() == QString::fromUtf8(dado.toByteArray());
    case Varchar: return lido.toString() == dado.toString();
    case Char: {
        QString t = dado.toString();
        // CHAR padding is cut back only to largura characters, never below. For largura 3, "ab"
        // plus 10 spaces must read back as "ab ".
        while (t.size() > c.largura && t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        return lido.toString() == t;
    }
    case Bool: return lido.toString() == (dado.toBool() ? QLatin1String("true") : QLatin1String("false"));
    default: return false;
    }
}

// A null never lacks a form. Blob bytes are judged by their UTF-8 text, and otherwise only VARCHAR
// and CHAR values are judged, so numbers and dates never make a refusal acceptable.
bool textoSemForma(const Coluna& c, const QVariant& v) {
    if (v.isNull())
        return false;
    if (c.tipo == Blob)
        return semFormaXml(QString::fromUtf8(v.toByteArray()));
    return (c.tipo == Varchar || c.tipo == Char) && semFormaXml(v.toString());
}

// Tracks element depth: the root is level 1, each row is level 2 and each cell is level 3.
// Anything deeper fails at once. Self-closing elements count too, since the reader reports both
// their start and their end. Two rows of three columns must give rows 2 and celulas 6. hasError is
// checked once the loop ends.
void confereXmlSimples(const QByteArray& arquivo, qsizetype linhas, qsizetype colunas) {
    QXmlStreamReader x(arquivo);
    qsizetype rows = 0, celulas = 0;
    int nivel = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            ++nivel;
            if (nivel == 2)
                ++rows;
            else if (nivel == 3)
                ++celulas;
            else if (nivel > 3)
                falha("elemento dentro de uma célula");
        } else if (x.isEndElement()) {
            --nivel;
        }
    }
    if (x.hasError())
        falha("o XML simples não é bem formado:", x.errorString());
    if (rows != linhas || celulas != linhas * colunas)
        falha("o XML simples não tem uma linha por registro e um elemento por coluna");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    FuzzedDataProvider f(dados, tamanho);
    QList<Coluna> colunas;
    QSqlRecord registro;
    bool nomeSemForma = false;
    const int nColunas = f.ConsumeIntegralInRange<int>(1, 8);
    for (int i = 0; i < nColunas; ++i) {
        // Only the type is set here; escala and largura are drawn just for the types that use
        // them. One later column in eight reuses an earlier column's name.
        Coluna c{static_cast<Tipo>(f.ConsumeIntegralInRange<int>(0, kTipos - 1))};
        if (c.tipo == Numeric)
            c.escala = f.ConsumeIntegralInRange<int>(1, 8);
        if (c.tipo == Char)
            c.largura = f.ConsumeIntegralInRange<int>(1, 40);
        // Joins often give two columns one name.
        const QString nome = i > 0 && f.ConsumeIntegralInRange<int>(0, 7) == 0
                                 ? registro.fieldName(f.ConsumeIntegralInRange<int>(0, i - 1))
                                 : texto(f, 24);
        // Remembers whether any column name lacks an XML form, the only case in which the header
        // may be refused.
        nomeSemForma = nomeSemForma || semFormaXml(nome);
        colunas << c;
        registro.append(campo(nome, c));
    }
    QList<QVariantList> linhas;
    // Zero to six rows.
    const int nLinhas = f.ConsumeIntegralInRange<int>(0, 6);
    for (int r = 0; r < nLinhas; ++r) {
        QVariantList l;
        for (const Coluna& c : colunas)
            l << valor(f, c);
        linhas << l;
    }

    // The data packet.
    EscritaXml pacote(registro, true);
    // The packet writer was built with true. It is fed the header, then the rows, then the end,
    // and each piece is appended as it comes.
    QByteArray arquivo;
    try {
        arquivo = pacote.inicio();
    } catch (const Erro& e) {
        if (!nomeSemForma)
            falha("cabeçalho recusado:", e.texto());
        return 0;
    }
    // escritas keeps only the rows the writer accepted, since a refused row is not in the file. A
    // refusal is allowed only when one of the row's values has no XML form.
    QList<QVariantList> escritas;
    for (const QVariantList& l : linhas) {
        try {
            arquivo += pacote.linha(l);
            escritas << l;
        } catch (const Erro& e) {
            bool semForma = false;
            for (qsizetype c = 0; c < colunas.size(); ++c)
                semForma = semForma || textoSemForma(colunas[c], l[c]);
            if (!semForma)
                falha("linha recusada:", e.texto());
        }
    }
    arquivo += pacote.fim();
    PacoteDados lido;
    try {
        lido = PacoteDados::le(arquivo);
    } catch (const Erro& e) {
        falha("o pacote escrito não foi lido:", e.texto());
    }
    // The packet read back must have every column and exactly the accepted rows.
    if (lido.campos.size() != colunas.size() || lido.linhas.size() != escritas.size())
        falha("o pacote lido tem outras colunas ou linhas");
    // An empty column name is expected back as "_".
    for (qsizetype c = 0; c < colunas.size(); ++c)
        if (lido.campos[c].nome != (registro.fieldName(c).isEmpty() ? QStringLiteral("_") : registro.fieldName(c)))
            falha("nome de coluna mudou:", registro.fieldName(c));
    for (qsizetype r = 0; r < escritas.size(); ++r)
        for (qsizetype c = 0; c < colunas.size(); ++c)
            if (!igual(colunas[c], escritas[r][c], lido.linhas[r].valores.value(c)))
                falha("valor relido difere:", escritas[r][c].toString() + QStringLiteral(" / ") +
                                                  lido.linhas[r].valores.value(c).toString());
    // Writing the read table in one go must give the same bytes as the row-by-row writer.
    if (PacoteXml::grava(lido) != arquivo)
        falha("o pacote escrito por linhas difere do escrito de uma vez");

    // The plain file: every row, whatever it holds.
    EscritaXml simples(registro, false);
    // The plain writer is not inside a try, so any Erro it throws leaves the target and ends the
    // run.
    QByteArray xml = simples.inicio();
    for (const QVariantList& l : linhas)
        xml += simples.linha(l);
    xml += simples.fim();
    confereXmlSimples(xml, linhas.size(), colunas.size());
    return 0;
}
