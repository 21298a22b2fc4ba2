/*
 * Turns each row into a line of fields joined by ";" and ended with CRLF, and encodes it in UTF-8
 * or Windows-1252. The bytes collect in a buffer that goes to the ArquivoSaida whenever it reaches
 * 64 KiB. The header call stores the columns, which then decide how many fields every later row
 * has and how each value is rendered. conclui flushes what remains and finishes the file.
 */
#include "SaidaPlanilhaCsv.h"

#include "CodificacaoRtf.h"
#include "Dinheiro.h"

#include <QDate>
#include <QDateTime>

namespace {

constexpr qsizetype kBloco = 1 << 16;

QString campo(const QString& t) {
    if (!t.contains(QLatin1Char(';')) && !t.contains(QLatin1Char('"')) && !t.contains(QLatin1Char('\n'))
        && !t.contains(QLatin1Char('\r')))
        return t;
    QString r = t;
    // Quotes are doubled inside a quoted field: a"b;c becomes "a""b;c".
    r.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

QByteArray cp1252(const QString& t) {
    QByteArray r;
    r.reserve(t.size());
    for (QChar c : t) {
        const int b = CodificacaoRtf::byteCp1252(c.unicode());
        r.append(b < 0 ? '?' : char(b));
    }
    return r;
}

QString decimal(const QVariant& v, int casas) {
    if (casas < 0)
        return v.toString().replace(QLatin1Char('.'), QLatin1Char(','));
    std::optional<qint64> escalado;
    // Text values are scaled as written. Doubles are first printed with exactly casas places, so
    // both reach the same scaled integer.
    if (v.typeId() == QMetaType::QString)
        escalado = DecimalEscalado(v.toString(), casas);
    else if (v.canConvert<double>())
        escalado = DecimalEscalado(QString::number(v.toDouble(), 'f', casas), casas);
    if (!escalado)
        return v.toString();
    const qint64 n = *escalado;
    // Padding to casas+1 digits keeps at least one digit before the comma: -5 at two places pads
    // to "005" and comes out as "-0,05".
    const QString digitos = QString::number(n < 0 ? -n : n).rightJustified(casas + 1, QLatin1Char('0'));
    QString r = n < 0 ? QStringLiteral("-") : QString();
    r += digitos.left(digitos.size() - casas);
    if (casas > 0)
        r += QLatin1Char(',') + digitos.right(casas);
    return r;
}

} // namespace

SaidaPlanilhaCsv::SaidaPlanilhaCsv(const QString& caminho, bool utf8) : arquivo_(caminho), utf8_(utf8) {
    if (utf8_)
        buffer_.append("\xEF\xBB\xBF");
}

QString SaidaPlanilhaCsv::texto(const QVariant& v, const ColunaPlanilha& coluna) {
    if (v.isNull())
        return {};
    switch (coluna.tipo) {
    case TipoCelula::Decimal:
        return decimal(v, coluna.decimais);
    case TipoCelula::Data:
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        break;
    case TipoCelula::DataHora:
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        break;
    case TipoCelula::Inteiro:
    case TipoCelula::Texto:
        break;
    }
    // Date columns holding other kinds of values, and dates sitting in other columns, end up here.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

void SaidaPlanilhaCsv::escreveLinha(const QStringList& campos) {
    QString l;
    for (int i = 0; i < campos.size(); ++i) {
        if (i > 0)
            l += QLatin1Char(';');
        l += campo(campos[i]);
    }
    l += QStringLiteral("\r\n");
    buffer_.append(utf8_ ? l.toUtf8() : cp1252(l));
    if (buffer_.size() >= kBloco) {
        arquivo_.escreve(buffer_);
        buffer_.clear();
    }
}

void SaidaPlanilhaCsv::cabecalho(const QList<ColunaPlanilha>& colunas) {
    colunas_ = colunas;
    QStringList t;
    for (const ColunaPlanilha& c : colunas)
        t << c.titulo;
    escreveLinha(t);
}

void SaidaPlanilhaCsv::linha(const QVariantList& valores) {
    QStringList t;
    for (int i = 0; i < colunas_.size(); ++i)
        t << texto(valores.value(i), colunas_[i]);
    escreveLinha(t);
}

void SaidaPlanilhaCsv::conclui() {
    arquivo_.escreve(buffer_);
    buffer_.clear();
    arquivo_.conclui();
}
