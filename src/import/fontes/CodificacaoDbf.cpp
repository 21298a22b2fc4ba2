/*
 * Maps what a dBase-family table says about its code page to a name the text decoder knows.
 * porByte looks up the header's language-driver byte in a fixed table, porNomeDriver reads the
 * driver name in a dBase 7 header, and escolhida normalizes a name the user typed. The first two
 * return empty when nothing matches, which leaves the fallback choice to the caller.
 */
#include "CodificacaoDbf.h"

#include <QHash>

namespace CodificacaoDbf {

QString porByte(quint8 driver) {
    // The language-driver ids of dBase, FoxPro and Visual FoxPro.
    static const QHash<quint8, const char*> paginas = {
        {0x01, "IBM437"},       {0x02, "IBM850"},       {0x03, "windows-1252"}, {0x04, "macintosh"},
        {0x08, "IBM865"},       {0x09, "IBM437"},       {0x0A, "IBM850"},       {0x0B, "IBM437"},
        {0x0D, "IBM437"},       {0x0E, "IBM850"},       {0x0F, "IBM437"},       {0x10, "IBM850"},
        {0x11, "IBM437"},       {0x12, "IBM850"},       {0x13, "Shift_JIS"},    {0x14, "IBM850"},
        {0x15, "IBM437"},       {0x16, "IBM850"},       {0x17, "IBM865"},       {0x18, "IBM437"},
        {0x19, "IBM437"},       {0x1A, "IBM850"},       {0x1B, "IBM437"},       {0x1C, "IBM863"},
        {0x1D, "IBM850"},       {0x1F, "IBM852"},       {0x22, "IBM852"},       {0x23, "IBM852"},
        {0x24, "IBM860"},       {0x25, "IBM850"},       {0x26, "IBM866"},       {0x37, "IBM850"},
        {0x40, "IBM852"},       {0x4D, "GBK"},          {0x4E, "EUC-KR"},       {0x4F, "Big5"},
        {0x50, "TIS-620"},      {0x57, "windows-1252"}, {0x58, "windows-1252"}, {0x59, "windows-1252"},
        {0x64, "IBM852"},       {0x65, "IBM866"},       {0x66, "IBM865"},       {0x67, "IBM861"},
        {0x6A, "IBM737"},       {0x6B, "IBM857"},       {0x6C, "IBM863"},       {0x78, "Big5"},
        {0x79, "EUC-KR"},       {0x7A, "GBK"},          {0x7B, "Shift_JIS"},    {0x7C, "TIS-620"},
        {0x7D, "windows-1255"}, {0x7E, "windows-1256"}, {0x86, "IBM737"},       {0x87, "IBM852"},
        {0x88, "IBM857"},       {0x96, "x-mac-cyrillic"}, {0x97, "x-mac-centraleurroman"},
        {0x98, "x-mac-greek"},  {0xC8, "windows-1250"}, {0xC9, "windows-1251"}, {0xCA, "windows-1254"},
        {0xCB, "windows-1253"}, {0xCC, "windows-1257"},
    };
    // A byte missing from the table, zero among them, gives empty text.
    const auto it = paginas.constFind(driver);
    return it == paginas.constEnd() ? QString() : QString::fromLatin1(*it);
}

QString porNomeDriver(const QByteArray& nome) {
    // dBase 7 names its driver, e.g. "DB437US0" or "DBWINUS0".
    if (nome.startsWith("DBWIN"))
        return QStringLiteral("windows-1252");
    if (nome.size() >= 5 && nome.startsWith("DB")) {
        bool ok = false;
        // The three characters after "DB" are the page number. "DB437US0" gives 437, then
        // "IBM437". A part that is not numeric, or is zero, gives empty.
        const int pagina = nome.mid(2, 3).toInt(&ok);
        if (ok && pagina > 0)
            return QStringLiteral("IBM%1").arg(pagina);
    }
    return {};
}

QString escolhida(const QString& nome) {
    const QString n = nome.trimmed();
    const QString maiusculo = n.toUpper();
    bool ok = false;
    // The part after the prefix must parse as a positive number. "win1252" becomes "windows-1252",
    // but "WINDOWS-1252" fails the parse and falls through. toInt runs before ok is tested, so ok
    // is set when it is read.
    if (maiusculo.startsWith(QLatin1String("WIN")) && maiusculo.mid(3).toInt(&ok) > 0 && ok)
        return QStringLiteral("windows-") + maiusculo.mid(3);
    // "dos850" in any case becomes "IBM850".
    if (maiusculo.startsWith(QLatin1String("DOS")) && maiusculo.mid(3).toInt(&ok) > 0 && ok)
        return QStringLiteral("IBM") + maiusculo.mid(3);
    // Other names come back trimmed, in their original case.
    return n;
}

} // namespace CodificacaoDbf
