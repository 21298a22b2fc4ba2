/*
 * Turns raw leaf bytes into text, amounts and dates, and decides whether the file is UTF-8. texto,
 * valor and data each trim blanks with apara first. texto decodes as UTF-8 or byte by byte through
 * a Windows-1252 table, then joins broken lines and expands entities with entidade; valor builds
 * cents in a qint64 and data reads a fixed yyyymmdd prefix.
 */
#include "ValoresOFX.h"

#include "CodificacaoRtf.h"

#include <cstring>

namespace {

bool branco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
bool digito(char c) { return c >= '0' && c <= '9'; }

// The entity at s[i] ('&'), replaced in `saida`; returns the characters it took, 0 when it is none.
qsizetype entidade(const QString& s, qsizetype i, QString& saida) {
    // The ';' must come within 10 characters of the '&': "&amp;" gives fim - i = 4 and consumes 5.
    const qsizetype fim = s.indexOf(QLatin1Char(';'), i + 1);
    if (fim < 0 || fim - i > 10)
        return 0;
    const QStringView nome = QStringView(s).mid(i + 1, fim - i - 1);
    static const struct { const char* nome; char16_t c; } kNomes[] = {
        {"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''}, {"nbsp", 0x00A0}};
    for (const auto& e : kNomes)
        if (nome.compare(QLatin1String(e.nome), Qt::CaseInsensitive) == 0) {
            saida.append(QChar(e.c));
            return fim - i + 1;
        }
    // "&#233;" is decimal and "&#xE9;" hex; zero, surrogates and code points above 0x10FFFF return
    // 0, leaving the '&' as plain text.
    if (nome.size() >= 2 && nome[0] == u'#') {
        bool ok = false;
        const bool hex = nome[1] == u'x' || nome[1] == u'X';
        const uint cp = (hex ? nome.mid(2) : nome.mid(1)).toUInt(&ok, hex ? 16 : 10);
        if (!ok || cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return 0;
        saida.append(QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1));
        return fim - i + 1;
    }
    return 0;
}

} // namespace

namespace ValoresOFX {

QByteArrayView apara(QByteArrayView v) {
    qsizetype a = 0, b = v.size();
    while (a < b && branco(v[a]))
        ++a;
    while (b > a && branco(v[b - 1]))
        --b;
    return v.sliced(a, b - a);
}

bool ehUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* fim = p + bytes.size();
    bool algum = false;
    while (p < fim) {
        // Statements are mostly ASCII: eight bytes at a time.
        if (fim - p >= 8) {
            quint64 oito;
            std::memcpy(&oito, p, 8);
            // No byte of the eight has its high bit set, so all are ASCII.
            if ((oito & 0x8080808080808080ULL) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        algum = true;
        int n;
        unsigned int cp;
        // C0, C1 and F5 and above can never start a sequence; n counts the continuation bytes that
        // must follow.
        if (c >= 0xC2 && c <= 0xDF) { n = 1; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { n = 2; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { n = 3; cp = c & 0x07; }
        else return false;
        // fim - p counts the lead byte too, so fewer than n + 1 bytes left is a cut sequence.
        if (fim - p <= n)
            return false;
        for (int k = 1; k <= n; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[k] & 0x3F);
        }
        // Overlong three- and four-byte forms and surrogates are refused; E0 80 80 gives cp 0,
        // below 0x800.
        if ((n == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        p += n + 1;
    }
    // Pure ASCII gives false: there was nothing to tell UTF-8 from Windows-1252.
    return algum;
}

QString texto(QByteArrayView bruto, bool utf8) {
    const QByteArrayView v = apara(bruto);
    bool ascii = true, marcas = false;
    for (char c : v) {
        if (static_cast<unsigned char>(c) >= 0x80)
            ascii = false;
        else if (c == '&' || c == '\r' || c == '\n' || c == '\t')
            marcas = true;
    }
    // Plain ASCII with no entities or breaks maps byte for byte.
    if (ascii && !marcas)
        return QString::fromLatin1(v);

    QString s;
    if (utf8 || ascii) {
        s = QString::fromUtf8(v);
    } else {
        // One character per byte through the code page table.
        s.resize(v.size());
        QChar* d = s.data();
        for (qsizetype i = 0; i < v.size(); ++i)
            d[i] = CodificacaoRtf::caractereCp1252(static_cast<unsigned char>(v[i]));
    }
    if (!marcas)
        return s;
    QString r;
    r.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // "ab \r\n  cd" becomes "ab cd": the space before the break is chopped, the whole run of
        // breaks, tabs and spaces is consumed and one blank stands for it.
        if (c == u'\r' || c == u'\n' || c == u'\t') {
            // A value broken over lines reads as one line.
            bool quebra = false;
            while (!r.isEmpty() && r.back() == u' ')
                r.chop(1);
            for (; i < s.size() && (s[i] == u'\r' || s[i] == u'\n' || s[i] == u'\t' || s[i] == u' '); ++i)
                quebra = true;
            // The for loop stops one past the run; the outer ++i must land there.
            --i;
            if (quebra)
                r.append(u' ');
            continue;
        }
        if (c == u'&') {
            const qsizetype n = entidade(s, i, r);
            if (n > 0) {
                i += n - 1;
                continue;
            }
        }
        r.append(c);
    }
    return r;
}

std::optional<Dinheiro> valor(QByteArrayView bruto) {
    const QByteArrayView v = apara(bruto);
    qsizetype i = 0;
    bool negativo = false;
    if (i < v.size() && (v[i] == '-' || v[i] == '+'))
        negativo = v[i++] == '-';
    qint64 inteiro = 0;
    int digitosInteiro = 0, digitosTotal = 0;
    for (; i < v.size() && digito(v[i]); ++i, ++digitosTotal) {
        // Leading zeros are not counted toward the 13 digits, but digitosTotal still counts them,
        // so "0" is a valid amount and a lone "-" is not.
        if (inteiro == 0 && v[i] == '0')
            continue;
        // NUMERIC(15,2) holds 13 digits before the separator.
        if (++digitosInteiro > 13)
            return std::nullopt;
        inteiro = inteiro * 10 + (v[i] - '0');
    }
    qint64 centavos = 0;
    if (i < v.size() && (v[i] == '.' || v[i] == ',')) {
        ++i;
        for (int casa = 0; i < v.size() && digito(v[i]); ++i, ++casa, ++digitosTotal) {
            // "1.5" gives 50 cents and "1.500" is accepted, while "1.505" is refused because the
            // third decimal is not zero.
            if (casa < 2)
                centavos += (v[i] - '0') * (casa == 0 ? 10 : 1);
            else if (v[i] != '0')
                return std::nullopt;
        }
    }
    // Anything left over is refused: "R$ 10" fails at its first byte and "10 BRL" at the blank.
    if (i != v.size() || digitosTotal == 0)
        return std::nullopt;
    // At most 13 integer digits, so times 100 stays far inside qint64.
    const qint64 total = inteiro * 100 + centavos;
    return Dinheiro::deCentavos(negativo ? -total : total);
}

std::optional<QDate> data(QByteArrayView bruto) {
    const QByteArrayView v = apara(bruto);
    // A stamp with time and zone after the eight digits is read by its first eight only.
    if (v.size() < 8)
        return std::nullopt;
    int n[8];
    for (int i = 0; i < 8; ++i) {
        if (!digito(v[i]))
            return std::nullopt;
        n[i] = v[i] - '0';
    }
    const QDate d(n[0] * 1000 + n[1] * 100 + n[2] * 10 + n[3], n[4] * 10 + n[5], n[6] * 10 + n[7]);
    // QDate is invalid for month 13 or for day 31 of a 30-day month.
    if (!d.isValid() || d.year() < 1)
        return std::nullopt;
    return d;
}

} // namespace ValoresOFX
