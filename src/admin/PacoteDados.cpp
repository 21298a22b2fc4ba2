/*
 * Builds and queries packets in memory and converts any value to the canonical in-memory form of
 * its field's type, throwing Erro when it cannot. Saving goes to the binary or the XML writer
 * according to the chosen Formato. Reading picks the binary or the XML reader by the first bytes
 * of the data. Adding a field appends a null to every existing row, so each row keeps one value
 * per field in field order.
 */
#include "PacoteDados.h"
#include "Funcoes.h"

#include "Erro.h"
#include "PacoteBinario.h"
#include "PacoteXml.h"
#include "TextoAnsi.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

// The offending value is cut to 60 characters so a huge text cannot flood the message.
Erro erroValor(const CampoPacote& c, const QVariant& v) {
    return Erro(QStringLiteral("Valor inválido para o campo %1: \"%2\".").arg(c.nome, v.toString().left(60)));
}

// Accepts a bool as 0 or 1, a double only when it is a whole number, and anything else as trimmed
// integer text; the range is inclusive. For Natural8, " 300 " parses to 300 and fails the 255
// bound, 3.0 gives 3, and 2.5 fails the whole-number test.
qint64 inteiro(const CampoPacote& c, const QVariant& v, qint64 minimo, qint64 maximo) {
    bool ok = false;
    qint64 n = 0;
    if (v.typeId() == QMetaType::Bool)
        n = v.toBool() ? 1 : 0, ok = true;
    else if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        ok = d == static_cast<double>(static_cast<qint64>(d));
        n = static_cast<qint64>(d);
    } else
        n = v.toString().trimmed().toLongLong(&ok);
    if (!ok || n < minimo || n > maximo)
        throw erroValor(c, v);
    return n;
}

// Exact decimal text with `casas` places: "-12.50". Extra places are accepted only when they are zeros.
QString decimal(const CampoPacote& c, const QVariant& v) {
    // A double is first formatted with exactly the field's places, so 2.5 with two places becomes
    // "2.50" before the text checks below.
    QString t = v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', c.decimais)
                                                : v.toString().trimmed();
    bool negativo = false;
    // A leading '+' is accepted and dropped; only '-' is remembered.
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negativo = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    const qsizetype ponto = t.indexOf(QLatin1Char('.'));
    QString inteira = ponto < 0 ? t : t.left(ponto);
    QString fracao = ponto < 0 ? QString() : t.mid(ponto + 1);
    // isDigit also accepts digits of other scripts; their codes are above '9', so the second test
    // keeps plain 0-9 only. An empty part passes, so ".5" and "5." are accepted.
    const auto digitos = [](const QString& s) {
        for (QChar ch : s)
            if (!ch.isDigit() || ch.unicode() > '9')
                return false;
        return true;
    };
    // "." alone, "+" alone and integer parts longer than 64 digits are refused.
    if ((inteira.isEmpty() && fracao.isEmpty()) || !digitos(inteira) || !digitos(fracao) || inteira.size() > 64)
        throw erroValor(c, v);
    // With two places, "1.500" becomes "1.50", but "1.505" throws because a non-zero digit would
    // be lost.
    while (fracao.size() > c.decimais) {
        if (fracao.back() != QLatin1Char('0'))
            throw erroValor(c, v);
        fracao.chop(1);
    }
    // Short fractions are padded: "7.5" with two places gives "7.50".
    fracao = fracao.leftJustified(c.decimais, QLatin1Char('0'));
    // "007" becomes "7"; an empty integer part, as in ".5", becomes "0".
    while (inteira.size() > 1 && inteira.front() == QLatin1Char('0'))
        inteira.remove(0, 1);
    if (inteira.isEmpty())
        inteira = QStringLiteral("0");
    // A negative zero loses its sign, so "-0.00" gives "0.00" and equal values have one text.
    const bool zero = inteira == QLatin1String("0")
                      && std::all_of(fracao.begin(), fracao.end(), [](QChar ch) { return ch == u'0'; });
    QString r = (negativo && !zero ? QStringLiteral("-") : QString()) + inteira;
    // With no places the point is omitted: "12.000" with zero places gives "12".
    if (c.decimais > 0)
        r += QLatin1Char('.') + fracao;
    return r;
}

} // namespace

// Default subtype for each type that shares its XML type name with another; empty for the rest.
QString SubtipoPadrao(TipoCampo tipo) {
    switch (tipo) {
    case TipoCampo::Dinheiro: return QStringLiteral("Money");
    case TipoCampo::TextoFixo: return QStringLiteral("FixedChar");
    case TipoCampo::Memo: return QStringLiteral("Text");
    case TipoCampo::MemoLargo: return QStringLiteral("WideText");
    case TipoCampo::Binario: return QStringLiteral("Binary");
    default: return {};
    }
}

// Null and invalid values stay null. Types not matched by any case below come back unchanged from
// the final return.
QVariant NormalizaValorPacote(const CampoPacote& c, const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return {};
    switch (c.tipo) {
    case TipoCampo::Inteiro8: return inteiro(c, v, -128, 127);
    case TipoCampo::Inteiro16: return inteiro(c, v, -32768, 32767);
    case TipoCampo::Inteiro32: return inteiro(c, v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case TipoCampo::Inteiro64: return inteiro(c, v, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    case TipoCampo::Natural8: return inteiro(c, v, 0, 255);
    case TipoCampo::Natural16: return inteiro(c, v, 0, 65535);
    case TipoCampo::Natural32: return inteiro(c, v, 0, std::numeric_limits<quint32>::max());
    // Accepts a bool, "true" or "false" in any case, or integer text where any non-zero is true;
    // "yes" throws.
    case TipoCampo::Logico: {
        if (v.typeId() == QMetaType::Bool)
            return v.toBool();
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        if (!ok)
            throw erroValor(c, v);
        return n != 0;
    }
    case TipoCampo::Real:
    case TipoCampo::Dinheiro: {
        bool ok = false;
        // Strings are trimmed and parsed as numbers; other variants go through QVariant's own
        // conversion, which may also fail.
        const double d = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
        if (!ok)
            throw erroValor(c, v);
        return d;
    }
    case TipoCampo::BCD:
    case TipoCampo::BCDFormatado: return decimal(c, v);
    case TipoCampo::Data: {
        // Strings must be ISO dates; other variants are converted and must give a valid date.
        const QDate d = v.typeId() == QMetaType::QString ? QDate::fromString(v.toString(), Qt::ISODate) : v.toDate();
        if (!d.isValid())
            throw erroValor(c, v);
        return d;
    }
    case TipoCampo::Hora: {
        const QTime t = v.typeId() == QMetaType::QString ? QTime::fromString(v.toString(), Qt::ISODateWithMs) : v.toTime();
        if (!t.isValid())
            throw erroValor(c, v);
        return t;
    }
    case TipoCampo::DataHora:
    case TipoCampo::DataHoraSQL: {
        QDateTime d = v.typeId() == QMetaType::QString ? QDateTime::fromString(v.toString(), Qt::ISODateWithMs)
                                                       : v.toDateTime();
        if (!d.isValid())
            throw erroValor(c, v);
        // Rebuilt from the date and time alone, so any offset or time spec carried by the input is
        // dropped.
        return QDateTime(d.date(), d.time());
    }
    case TipoCampo::Texto:
    case TipoCampo::TextoFixo:
    case TipoCampo::TextoLargo:
    case TipoCampo::Memo:
    case TipoCampo::MemoLargo:
        // Byte arrays are decoded through TextoAnsi; anything else becomes its string form.
        return v.typeId() == QMetaType::QByteArray ? TextoAnsi::decodifica(v.toByteArray()) : v.toString();
    case TipoCampo::Binario:
    case TipoCampo::BytesFixos:
        // Text is encoded through TextoAnsi; anything else becomes its byte form.
        return v.typeId() == QMetaType::QString ? TextoAnsi::codifica(v.toString()) : v.toByteArray();
    }
    return v;
}

// Every existing row gets a null for the new field; the return value is the new field's index.
int PacoteDados::adicionaCampo(const QString& nome, TipoCampo tipo, int largura, bool obrigatorio) {
    CampoPacote c;
    c.nome = nome;
    c.tipo = tipo;
    c.largura = largura;
    c.obrigatorio = obrigatorio;
    c.subtipo = SubtipoPadrao(tipo);
    campos.append(c);
    for (LinhaPacote& l : linhas)
        l.valores.append(QVariant());
    return campos.size() - 1;
}

// Linear scan; with fields of the same name, the first one wins.
int PacoteDados::indice(const QString& nome) const {
    for (int i = 0; i < campos.size(); ++i)
        if (campos[i].nome.compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The returned reference points into the list, so appending more rows may move it.
LinhaPacote& PacoteDados::adicionaLinha() {
    LinhaPacote l;
    l.valores.resize(campos.size());
    linhas.append(l);
    return linhas.last();
}

// A row with fewer values than the fields gives null for the missing ones.
QVariant PacoteDados::valor(const LinhaPacote& linha, const QString& campo) const {
    const int i = indice(campo);
    return i < 0 || i >= linha.valores.size() ? QVariant() : linha.valores[i];
}

QByteArray PacoteDados::grava(Formato formato) const {
    return formato == Formato::Binario ? PacoteBinario::grava(*this) : PacoteXml::grava(*this);
}

// Only this four-byte signature marks the binary form; le hands anything else to the XML reader.
bool PacoteDados::ehBinario(const QByteArray& dados) {
    return dados.startsWith(QByteArrayView("\x96\x19\xE0\xBD", 4));
}

PacoteDados PacoteDados::le(const QByteArray& dados) {
    return ehBinario(dados) ? PacoteBinario::le(dados) : PacoteXml::le(dados);
}

void PacoteDados::gravaArquivo(const QString& caminho, Formato formato) const {
    GravaArquivo(caminho, grava(formato));
}

// The size is checked before reading, so an oversized file is never loaded into memory.
PacoteDados PacoteDados::leArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(caminho, f.errorString()));
    if (f.size() > kTamanhoMaximo)
        throw Erro(QStringLiteral("O arquivo \"%1\" é grande demais para um pacote de dados.").arg(caminho));
    return le(f.readAll());
}
