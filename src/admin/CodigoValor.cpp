/*
 * Encodes and decodes single field values of the binary data-packet form. grava and le both
 * dispatch on the low six bits of the type word, use bit 0x40 to mark variable length, and take
 * the size word as the byte width. All multi-byte numbers are little-endian. Both throw Erro: le
 * when the data runs out or a value is out of range, grava when a value does not fit. Text fields
 * choose between raw bytes, UTF-16LE and TextoAnsi from the field's TipoCampo, so reading needs
 * the same CampoPacote that writing used.
 */
#include "CodigoValor.h"

#include "Erro.h"
#include "TextoAnsi.h"

#include <QDateTime>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr qint64 kDiaJuliano = 1721425;  // Julian day of 0000-12-31, so that 0001-01-01 is day 1
// Milliseconds in a day: 24 × 60 × 60 × 1000.
constexpr qint64 kMsDia = 86400000;

Erro invalido(const CampoPacote& c, const QString& porque) {
    return Erro(QStringLiteral("Arquivo de dados danificado: valor inválido no campo %1 (%2).").arg(c.nome, porque));
}

// Appends the low `tamanho` bytes of v, least significant first: poe(o, 0x1234, 2) appends 0x34
// then 0x12. Higher bits are dropped.
void poe(QByteArray& o, quint64 v, int tamanho) {
    for (int i = 0; i < tamanho; ++i, v >>= 8)
        o.append(static_cast<char>(v & 0xFF));
}

// Builds the number from the last byte down, so the bytes 34 12 give 0x1234. The length is checked
// before reading, so a truncated file throws instead of reading past its end.
quint64 pega(const QByteArray& d, qsizetype& pos, int tamanho, const CampoPacote& c) {
    if (tamanho > d.size() - pos)
        throw invalido(c, QStringLiteral("dados além do fim do arquivo"));
    quint64 v = 0;
    for (int i = tamanho - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(d[pos + i]);
    pos += tamanho;
    return v;
}

// The comparison is unsigned, so a huge length prefix from a damaged file throws before any cast
// to qsizetype.
QByteArray pegaBytes(const QByteArray& d, qsizetype& pos, quint64 n, const CampoPacote& c) {
    if (n > static_cast<quint64>(d.size() - pos))
        throw invalido(c, QStringLiteral("tamanho %1 além do fim do arquivo").arg(n));
    QByteArray r = d.mid(pos, static_cast<qsizetype>(n));
    pos += static_cast<qsizetype>(n);
    return r;
}

// Reinterprets the 8 bytes as an IEEE double without conversion; bitsDe is its inverse.
double comoDouble(quint64 bits) {
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

quint64 bitsDe(double d) {
    quint64 b;
    std::memcpy(&b, &d, 8);
    return b;
}

// Two little-endian bytes per UTF-16 code unit, so a character outside the BMP is written as its
// two surrogates.
QByteArray utf16(const QString& s) {
    QByteArray r;
    r.reserve(s.size() * 2);
    for (QChar ch : s)
        poe(r, ch.unicode(), 2);
    return r;
}

// An odd trailing byte is ignored.
QString deUtf16(const QByteArray& b) {
    QString r;
    r.reserve(b.size() / 2);
    for (qsizetype i = 0; i + 1 < b.size(); i += 2)
        r.append(QChar(static_cast<char16_t>(static_cast<unsigned char>(b[i]) | (static_cast<unsigned char>(b[i + 1]) << 8))));
    return r;
}

// A 1-byte prefix allows at most 255 bytes and a 2-byte prefix 65535; a prefix of 4 or more bytes
// caps the length at 0xFFFFFFFF. The check comes before anything is appended.
void gravaComPrefixo(QByteArray& o, const QByteArray& b, int prefixo, const CampoPacote& c) {
    const quint64 limite = prefixo >= 4 ? 0xFFFFFFFFull : (quint64(1) << (8 * prefixo)) - 1;
    if (static_cast<quint64>(b.size()) > limite)
        throw Erro(QStringLiteral("O valor do campo %1 é longo demais (%2 bytes).").arg(c.nome).arg(b.size()));
    poe(o, static_cast<quint64>(b.size()), prefixo);
    o += b;
}

// Layout: byte 0 holds the precision, byte 1 holds the sign in bit 0x80 and the decimals in its
// low six bits, then tamanho−2 bytes of digits, two per byte, high nibble first. Only digits are
// stored and c.decimais places the point, so the text must already carry that many decimals.
// Example: "-12.50" with largura 5, decimais 2 and tamanho 5 gives digits 01250 and bytes 05 82 01
// 25 00.
void gravaBCD(QByteArray& o, const CampoPacote& c, quint16 tamanho, const QString& texto) {
    const bool negativo = texto.startsWith(QLatin1Char('-'));
    QString digitos = texto;
    digitos.remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    // Leading zeros would count against the precision; a lone "0" is kept.
    while (digitos.size() > 1 && digitos.front() == QLatin1Char('0'))
        digitos.remove(0, 1);
    // Each byte after the two header bytes holds two digits.
    const int capacidade = 2 * (tamanho - 2);
    const int precisao = std::min(c.largura, capacidade);
    if (digitos.size() > precisao)
        throw Erro(QStringLiteral("O valor %1 excede a precisão do campo %2.").arg(texto, c.nome));
    digitos = digitos.rightJustified(precisao, QLatin1Char('0'));
    o.append(static_cast<char>(precisao));
    o.append(static_cast<char>((negativo ? 0x80 : 0) | (c.decimais & 0x3F)));
    QByteArray nibbles(tamanho - 2, '\0');
    for (int i = 0; i < digitos.size(); ++i) {
        const int d = digitos[i].digitValue();
        nibbles[i / 2] = static_cast<char>(nibbles[i / 2] | (i % 2 ? d : d << 4));
    }
    o += nibbles;
}

// Reverses gravaBCD: 05 82 01 25 00 gives digits "01250", integer part "12", fraction "50", so the
// result is "-12.50".
QString leBCD(const QByteArray& b, const CampoPacote& c) {
    // The stored precision is clamped to the digits the bytes can actually hold.
    const int precisao = std::min<int>(static_cast<unsigned char>(b[0]), 2 * (static_cast<int>(b.size()) - 2));
    const bool negativo = static_cast<unsigned char>(b[1]) & 0x80;
    const int casas = static_cast<unsigned char>(b[1]) & 0x3F;
    QString digitos;
    for (int i = 0; i < precisao; ++i) {
        const int byte = static_cast<unsigned char>(b[2 + i / 2]);
        const int d = i % 2 ? byte & 0x0F : byte >> 4;
        if (d > 9)
            throw invalido(c, QStringLiteral("dígito decimal inválido"));
        digitos.append(QChar(u'0' + d));
    }
    // Padding to casas+1 leaves at least one integer digit: digit "5" with two places becomes
    // "005", giving "0.05".
    digitos = digitos.rightJustified(casas + 1, QLatin1Char('0'));
    QString inteira = digitos.left(digitos.size() - casas);
    while (inteira.size() > 1 && inteira.front() == QLatin1Char('0'))
        inteira.remove(0, 1);
    const QString fracao = digitos.right(casas);
    // A negative zero is written without a sign.
    const bool zero = std::all_of(digitos.begin(), digitos.end(), [](QChar ch) { return ch == u'0'; });
    return (negativo && !zero ? QStringLiteral("-") : QString()) + inteira
           + (casas ? QStringLiteral(".") + fracao : QString());
}

} // namespace

namespace CodigoValor {

// QDate(1, 1, 1) has Julian day 1721426, so it maps to 1.
qint64 diaDe(const QDate& data) {
    return data.toJulianDay() - kDiaJuliano;
}

QDate dataDe(qint64 dia) {
    return QDate::fromJulianDay(dia + kDiaJuliano);
}

void grava(QByteArray& o, const CampoPacote& c, quint16 tipo, quint16 tamanho, const QVariant& v) {
    const quint16 base = tipo & 0x3F;
    const bool variavel = tipo & 0x40;
    switch (base) {
    case 0x01:
    // Values written into 1 to 4 bytes keep their two's-complement low bytes; le's sign extension
    // restores negatives.
    case 0x02: poe(o, static_cast<quint64>(v.toLongLong()), tamanho); return;
    case 0x03: poe(o, v.toBool() ? 1 : 0, tamanho); return;
    case 0x04:
        // Size 4 stores a single-precision float, losing precision; any other size stores the full
        // double in 8 bytes.
        if (tamanho == 4) {
            const float f = static_cast<float>(v.toDouble());
            quint32 b;
            std::memcpy(&b, &f, 4);
            poe(o, b, 4);
        } else
            poe(o, bitsDe(v.toDouble()), 8);
        return;
    case 0x05:
    case 0x12: gravaBCD(o, c, tamanho, v.toString()); return;
    case 0x06: poe(o, static_cast<quint64>(static_cast<qint32>(diaDe(v.toDate()))), 4); return;
    case 0x07: poe(o, static_cast<quint64>(v.toTime().msecsSinceStartOfDay()), 4); return;
    case 0x08: {
        const QDateTime d = v.toDateTime();
        // Stored as a double of milliseconds: 0001-01-02 12:00 is day 2, giving 2 × 86400000 +
        // 43200000 = 216000000.
        poe(o, bitsDe(static_cast<double>(diaDe(d.date()) * kMsDia + d.time().msecsSinceStartOfDay())), 8);
        return;
    }
    // Sixteen bytes: year, month, day, hour, minute and second as 2-byte fields, then milliseconds
    // in 4 bytes. Only years that fit in 2 unsigned bytes are accepted.
    case 0x11: {
        const QDateTime d = v.toDateTime();
        if (d.date().year() < 0 || d.date().year() > 65535)
            throw Erro(QStringLiteral("Data fora do limite no campo %1.").arg(c.nome));
        for (int x : {d.date().year(), d.date().month(), d.date().day(), d.time().hour(), d.time().minute(),
                      d.time().second()})
            poe(o, static_cast<quint64>(x), 2);
        poe(o, static_cast<quint64>(d.time().msec()), 4);
        return;
    }
    case 0x09:
    case 0x0A:
    case 0x0B: {
        QByteArray b;
        // Binary and fixed-byte fields keep their bytes, base 0x0A and wide memos use UTF-16LE,
        // and the remaining kinds use TextoAnsi.
        if (c.tipo == TipoCampo::Binario || c.tipo == TipoCampo::BytesFixos)
            b = v.toByteArray();
        else if (base == 0x0A || c.tipo == TipoCampo::MemoLargo)
            b = utf16(v.toString());
        else
            b = TextoAnsi::codifica(v.toString());
        // Variable length writes a `tamanho`-byte length prefix and the bytes; fixed length pads
        // with zeros up to exactly `tamanho` bytes.
        if (variavel) {
            gravaComPrefixo(o, b, tamanho, c);
        } else {
            if (b.size() > tamanho)
                throw Erro(QStringLiteral("O valor do campo %1 é longo demais (%2 bytes).").arg(c.nome).arg(b.size()));
            o += b;
            o.append(QByteArray(tamanho - b.size(), '\0'));
        }
        return;
    }
    }
    throw Erro(QStringLiteral("Tipo de campo sem gravação: %1.").arg(c.nome));
}

QVariant le(const QByteArray& d, qsizetype& pos, const CampoPacote& c, quint16 tipo, quint16 tamanho) {
    const quint16 base = tipo & 0x3F;
    const bool variavel = tipo & 0x40;
    switch (base) {
    case 0x01: {
        quint64 v = pega(d, pos, tamanho, c);
        // Sign extension for sizes below 8: with size 2, the bytes FF FF read as 0xFFFF; the top
        // bit is set, so the result is -1.
        if (tamanho < 8 && ((v >> (8 * tamanho - 1)) & 1))
            v |= ~quint64(0) << (8 * tamanho);
        return static_cast<qint64>(v);
    }
    // Unsigned kinds are zero-extended.
    case 0x02: return static_cast<qint64>(pega(d, pos, tamanho, c));
    case 0x03: return pega(d, pos, tamanho, c) != 0;
    case 0x04:
        if (tamanho == 4) {
            const quint32 b = static_cast<quint32>(pega(d, pos, 4, c));
            float f;
            std::memcpy(&f, &b, 4);
            return static_cast<double>(f);
        }
        return comoDouble(pega(d, pos, 8, c));
    case 0x05:
    case 0x12: return leBCD(pegaBytes(d, pos, tamanho, c), c);
    case 0x06: {
        const QDate data = dataDe(static_cast<qint32>(pega(d, pos, 4, c)));
        if (!data.isValid())
            throw invalido(c, QStringLiteral("data"));
        return data;
    }
    case 0x07: {
        const qint32 ms = static_cast<qint32>(pega(d, pos, 4, c));
        // A time must fall in 0 to 86399999 ms.
        if (ms < 0 || ms >= kMsDia)
            throw invalido(c, QStringLiteral("hora"));
        return QTime::fromMSecsSinceStartOfDay(ms);
    }
    case 0x08: {
        const double v = comoDouble(pega(d, pos, 8, c));
        // Days from year 1 to 9999 keep dates, times and the double's precision sensible.
        if (!std::isfinite(v) || v < 0 || v > 3652060.0 * kMsDia)
            throw invalido(c, QStringLiteral("data e hora"));
        // Rounded to the nearest millisecond; the quotient by kMsDia is the day and the remainder
        // is the time of day.
        const qint64 ms = std::llround(v);
        return QDateTime(dataDe(ms / kMsDia), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms % kMsDia)));
    }
    case 0x11: {
        int x[6];
        for (int& k : x)
            k = static_cast<int>(pega(d, pos, 2, c));
        const quint32 fracao = static_cast<quint32>(pega(d, pos, 4, c));
        const QDate data(x[0], x[1], x[2]);
        // A fraction of 1000 or more is replaced by 0 only so the QTime can be built; the check
        // below then throws for it.
        const QTime hora(x[3], x[4], x[5], fracao < 1000 ? static_cast<int>(fracao) : 0);
        if (!data.isValid() || !hora.isValid() || fracao >= 1000)
            throw invalido(c, QStringLiteral("data e hora"));
        return QDateTime(data, hora);
    }
    case 0x09:
    case 0x0A:
    case 0x0B: {
        // Variable length first reads a `tamanho`-byte length, then that many bytes.
        QByteArray b = variavel ? pegaBytes(d, pos, pega(d, pos, tamanho, c), c) : pegaBytes(d, pos, tamanho, c);
        if (c.tipo == TipoCampo::Binario || c.tipo == TipoCampo::BytesFixos)
            return b;
        if (base == 0x0A || c.tipo == TipoCampo::MemoLargo) {
            QString s = deUtf16(b);
            // Zero padding from fixed-length writing is stripped from every text except wide and
            // ANSI memos, which keep trailing NULs.
            if (c.tipo != TipoCampo::MemoLargo)
                while (s.endsWith(QChar(0)))
                    s.chop(1);
            return s;
        }
        if (c.tipo != TipoCampo::Memo)
            while (b.endsWith('\0'))
                b.chop(1);
        return TextoAnsi::decodifica(b);
    }
    }
    throw invalido(c, QStringLiteral("tipo"));
}

} // namespace CodigoValor
