/*
 * Collects one RTF picture group and turns it into an image. `palavra` records the picture type,
 * the desired size in twips and the scales. `hex` and `binario` append the data bytes up to
 * `kBytesMaximos`, setting `grande_` once it is passed. `conclui` moves all of this out, leaving
 * the object empty for the next picture. It then decodes PNG or JPEG within a pixel limit and
 * gives the display size in pixels.
 */
#include "ImagemRtf.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace {

// Non-hex characters give -1, so line breaks and spaces in the data are skipped.
int valorHex(char16_t c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

void ImagemRtf::palavra(PalavrasRtf::Acao acao, int valor, int parametro) {
    using A = PalavrasRtf::Acao;
    // Parameters are clamped to 0–1,000,000 and scales to 1–1000 percent. The type is taken from
    // `valor`, not the parameter; at `conclui` 1 means PNG and any other non-zero value JPEG.
    const int v = std::clamp(parametro, 0, 1'000'000);
    switch (acao) {
    case A::TipoImagem: tipo_ = valor; break;
    case A::LarguraDesejada: larguraDesejada_ = v; break;
    case A::AlturaDesejada: alturaDesejada_ = v; break;
    case A::EscalaX: escalaX_ = std::clamp(v, 1, 1000); break;
    case A::EscalaY: escalaY_ = std::clamp(v, 1, 1000); break;
    default: break;
    }
}

void ImagemRtf::hex(QStringView texto) {
    for (QChar c : texto) {
        const int v = valorHex(c.unicode());
        if (v < 0 || grande_)
            continue;
        // A lone digit waits in `meioByte_`, so a pair split across two calls still forms one
        // byte: "8" then "9" gives 0x89.
        if (meioByte_ < 0) {
            meioByte_ = v;
            continue;
        }
        if (dados_.size() >= kBytesMaximos) {
            grande_ = true;
            continue;
        }
        dados_.append(static_cast<char>(meioByte_ * 16 + v));
        meioByte_ = -1;
    }
}

void ImagemRtf::binario(QStringView dados) {
    if (grande_)
        return;
    // Binary data is taken whole or not at all; a block that would pass the limit marks the
    // picture too large.
    if (dados_.size() + dados.size() > kBytesMaximos) {
        grande_ = true;
        return;
    }
    for (QChar c : dados)
        dados_.append(static_cast<char>(c.unicode() & 0xFF));
}

bool ImagemRtf::conclui(QImage& imagem, QTextImageFormat& formato) {
    ImagemRtf lida;
    // Swapping with a fresh object resets this one even when decoding fails below.
    std::swap(lida, *this);
    if (lida.grande_ || lida.dados_.isEmpty() || lida.tipo_ == 0)
        return false;
    QBuffer buffer(&lida.dados_);
    buffer.open(QIODevice::ReadOnly);
    QImageReader leitor(&buffer, lida.tipo_ == 1 ? "png" : "jpeg");
    // The size is read from the header before decoding, so an oversized picture is rejected
    // without being decoded.
    const QSize tamanho = leitor.size();
    if (!tamanho.isValid() || tamanho.isEmpty() ||
        qint64(tamanho.width()) * tamanho.height() > kPixelsMaximos)
        return false;
    if (!leitor.read(&imagem) || imagem.isNull())
        return false;
    // \picwgoal and \pichgoal are in twips, 15 to a pixel at 96 per inch.
    const qreal largura = lida.larguraDesejada_ > 0 ? lida.larguraDesejada_ / 15.0 : imagem.width();
    const qreal altura = lida.alturaDesejada_ > 0 ? lida.alturaDesejada_ / 15.0 : imagem.height();
    formato = QTextImageFormat();
    formato.setWidth(largura * lida.escalaX_ / 100.0);
    formato.setHeight(altura * lida.escalaY_ / 100.0);
    return true;
}
