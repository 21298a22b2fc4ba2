/*
 * Turns the 8-bit text of RTF into Unicode and back for Windows-1252. Windows-1252 uses a built-in
 * table; other code pages use Qt decoders, looked up by page number and cached per instance.
 * `paginaDoConjunto` turns a font's charset number into a page for `decodifica`. `byteCp1252`
 * serves the writer in the other direction.
 */
#include "CodificacaoRtf.h"

namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F; the five holes read as U+FFFD.
constexpr char16_t kFaixa80[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Gives the decoder name for a page; null sends `decodifica` to the Windows-1252 table.
const char* nomeDaPagina(int pagina) {
    switch (pagina) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 852: return "IBM852";
    case 866: return "IBM866";
    case 874: return "windows-874";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 1250: return "windows-1250";
    case 1251: return "windows-1251";
    case 1253: return "windows-1253";
    case 1254: return "windows-1254";
    case 1255: return "windows-1255";
    case 1256: return "windows-1256";
    case 1257: return "windows-1257";
    case 1258: return "windows-1258";
    case 10000: return "macintosh";
    default: return nullptr;
    }
}

} // namespace

// Only 0x80–0x9F go through the table; any other byte is the code point of the same value, e.g.
// 0xE9 gives U+00E9.
QChar CodificacaoRtf::caractereCp1252(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F)
        return QChar(kFaixa80[b - 0x80]);
    return QChar(char16_t(b));
}

// U+FFFD is rejected before the search, so the table's holes never map back to a byte. Other
// characters, C1 controls included, are found only by searching the 32 entries.
int CodificacaoRtf::byteCp1252(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    if (c == 0xFFFD)
        return -1;
    for (int i = 0; i < 32; ++i)
        if (kFaixa80[i] == c)
            return 0x80 + i;
    return -1;
}

// Example: \fcharset204 gives page 1251; any number not listed gives 0.
int CodificacaoRtf::paginaDoConjunto(int conjunto) {
    switch (conjunto) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0; // ANSI, default and symbol fonts follow the document
    }
}

// A page with no usable decoder is cached as null too, so the lookup is not retried. The values
// are shared pointers because QHash stores copyable values.
QStringDecoder* CodificacaoRtf::decodificador(int pagina) {
    auto it = decodificadores_.find(pagina);
    if (it != decodificadores_.end())
        return it.value().get();
    std::shared_ptr<QStringDecoder> d;
    if (const char* nome = nomeDaPagina(pagina)) {
        d = std::make_shared<QStringDecoder>(nome, QStringDecoder::Flag::Stateless);
        if (!d->isValid())
            d.reset();
    }
    decodificadores_.insert(pagina, d);
    return d.get();
}

QString CodificacaoRtf::decodifica(const QByteArray& bytes, int pagina) {
    if (pagina != 1252) {
        if (QStringDecoder* d = decodificador(pagina)) {
            // Each call starts from a clean decoder state, so bytes left from a previous call
            // cannot join this text.
            d->resetState();
            return d->decode(bytes);
        }
    }
    // Windows-1252, and any page without a decoder, maps one character per byte.
    QString s(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        s[i] = caractereCp1252(static_cast<unsigned char>(bytes[i]));
    return s;
}
