/*
 * Encodes data as a barcode with the zint library and reduces zint's vector output to rectangles
 * in a unit box, plus the caption text. codifica chooses the zint symbology and adjusts the input
 * for each Simbologia, then encodes and renders without rotation. It then scales each rectangle by
 * the bounding box of all of them. Any failure returns an empty bar list with the reason in erro.
 */
#include "BarrasCodigo.h"

#include <zint.h>

#include <memory>

BarrasCodigo BarrasCodigo::codifica(Simbologia s, const QString& dados) {
    BarrasCodigo r;
    // The deleter frees the zint symbol on every return below.
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> z(ZBarcode_Create(), &ZBarcode_Delete);
    if (!z) {
        r.erro = QStringLiteral("sem memória");
        return r;
    }
    QString texto = dados.trimmed();
    switch (s) {
    case Simbologia::CodaBar:
        z->symbology = BARCODE_CODABAR;
        // Uppercasing first lets a lowercase start letter count as one of the four.
        texto = texto.toUpper();
        // Codabar needs its start and stop characters; A is the usual pair.
        if (texto.isEmpty() || !QStringLiteral("ABCD").contains(texto.front()))
            texto = QLatin1Char('A') + texto + QLatin1Char('A');
        break;
    case Simbologia::Code128A: z->symbology = BARCODE_CODE128; break;
    case Simbologia::Code2de5Industrial: z->symbology = BARCODE_C25IND; break;
    case Simbologia::Code39: z->symbology = BARCODE_CODE39; texto = texto.toUpper(); break;
    case Simbologia::EAN128A:
        // GS1-128 carries application identifiers: "[01]..." or "(01)..."; plain data goes as Code 128.
        if (texto.startsWith(QLatin1Char('('))) {
            z->symbology = BARCODE_GS1_128;
            z->input_mode = GS1_MODE | GS1PARENS_MODE;
        } else if (texto.startsWith(QLatin1Char('['))) {
            z->symbology = BARCODE_GS1_128;
            z->input_mode = GS1_MODE;
        } else {
            z->symbology = BARCODE_CODE128;
        }
        break;
    case Simbologia::EAN13: z->symbology = BARCODE_EANX; break;
    // The bank slip's barcode: 44 digits, no check digit of its own.
    case Simbologia::Code2de5Intercalado: z->symbology = BARCODE_C25INTER; break;
    case Simbologia::QRCode:
        z->symbology = BARCODE_QRCODE;
        z->option_1 = 2; // error correction M
        break;
    }
    // zint draws no human-readable text; the caption comes from legenda.
    z->show_hrt = 0;
    // The data goes to zint as Latin-1 bytes. Blank data, already trimmed, is refused before
    // encoding.
    const QByteArray bytes = texto.toLatin1();
    if (bytes.isEmpty()) {
        r.erro = QStringLiteral("sem dados");
        return r;
    }
    const int e = ZBarcode_Encode(z.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
    // zint warnings rank below ZINT_ERROR and are accepted; errors return zint's own message.
    if (e >= ZINT_ERROR) {
        r.erro = QString::fromLatin1(z->errtxt);
        return r;
    }
    if (ZBarcode_Buffer_Vector(z.get(), 0) >= ZINT_ERROR || !z->vector) {
        r.erro = QString::fromLatin1(z->errtxt);
        return r;
    }
    // The extreme starting values let the first rectangle set the box. With no rectangles at all,
    // the width and height come out negative and the check below reports an empty code.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (auto* q = z->vector->rectangles; q; q = q->next) {
        minX = std::min(minX, double(q->x));
        maxX = std::max(maxX, double(q->x + q->width));
        minY = std::min(minY, double(q->y));
        maxY = std::max(maxY, double(q->y + q->height));
    }
    const double w = maxX - minX, h = maxY - minY;
    if (w <= 0 || h <= 0) {
        r.erro = QStringLiteral("código vazio");
        return r;
    }
    for (auto* q = z->vector->rectangles; q; q = q->next)
        r.barras.append(QRectF((q->x - minX) / w, (q->y - minY) / h, q->width / w, q->height / h));
    return r;
}

QString BarrasCodigo::legenda(LegendaBarras l, Simbologia s, const QString& dados) {
    switch (l) {
    case LegendaBarras::Nenhuma: return {};
    case LegendaBarras::Codigo: return dados;
    case LegendaBarras::Tipo: return NomesRelatorio::nome(s);
    case LegendaBarras::Ambos: return NomesRelatorio::nome(s) + QStringLiteral(" ") + dados;
    }
    // Reached only for a value outside the four handled ones.
    return {};
}
