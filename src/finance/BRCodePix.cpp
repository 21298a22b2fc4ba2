/*
 * Builds the text of a static Pix QR code as a chain of fields, each an id, a two-digit length and
 * the value, with fields nested inside fields. payload cleans the name, city and txid before they
 * enter the chain. It then closes the chain with the CRC of everything before it.
 */
#include "BRCodePix.h"

namespace {

QString campo(const char* id, const QString& valor) {
    // Example: campo("53", "986") gives "5303986". The length counts QString characters, which
    // match bytes once the text is plain ASCII.
    return QLatin1String(id) + QStringLiteral("%1").arg(valor.size(), 2, 10, QLatin1Char('0')) + valor;
}

// Letters without accents and printable ASCII only, as every bank's reader accepts, cut to `maximo`.
QString semAcentos(const QString& texto, int maximo) {
    QString s;
    // Decomposition splits an accented letter into its base and a combining mark above 0x7F, so
    // "São" keeps only "Sao".
    for (const QChar c : texto.normalized(QString::NormalizationForm_D))
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            s += c;
    return s.simplified().left(maximo);
}

QString txidValido(const QString& txid) {
    QString s;
    for (const QChar c : txid)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
            (c >= QLatin1Char('a') && c <= QLatin1Char('z')))
            s += c;
    s = s.left(25);
    return s.isEmpty() ? QStringLiteral("***") : s;
}

} // namespace

quint16 BRCodePix::crc16(const QByteArray& dados) {
    quint16 crc = 0xFFFF;
    for (const char b : dados) {
        crc ^= quint16(quint8(b)) << 8;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

QString BRCodePix::payload(const Dados& d) {
    QString p = campo("00", QStringLiteral("01")) +
                campo("26", campo("00", QStringLiteral("br.gov.bcb.pix")) + campo("01", d.chave)) +
                campo("52", QStringLiteral("0000")) + campo("53", QStringLiteral("986"));
    if (d.valor && d.valor->centavos() > 0)
        p += campo("54", d.valor->sql());
    p += campo("58", QStringLiteral("BR")) + campo("59", semAcentos(d.nome, 25)) +
         campo("60", semAcentos(d.cidade, 15)) + campo("62", campo("05", txidValido(d.txid))) + QStringLiteral("6304");
    return p + QStringLiteral("%1").arg(crc16(p.toLatin1()), 4, 16, QLatin1Char('0')).toUpper();
}
