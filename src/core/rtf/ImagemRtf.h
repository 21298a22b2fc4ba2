#pragma once

#include "PalavrasRtf.h"

#include <QByteArray>
#include <QImage>
#include <QStringView>
#include <QTextImageFormat>

// A picture inside RTF (\pict): its kind, sizes and data, hex-coded or after \binN. Only PNG and
// JPEG are read; metafiles and device bitmaps are skipped. Data past kBytesMaximos or a picture
// of more than kPixelsMaximos is dropped before any decoding.
class ImagemRtf {
public:
    static constexpr qsizetype kBytesMaximos = 16 * 1024 * 1024;
    static constexpr qint64 kPixelsMaximos = 25'000'000;

    void palavra(PalavrasRtf::Acao acao, int valor, int parametro);
    void hex(QStringView texto);
    void binario(QStringView dados);

    // The picture and its format (size in document pixels); false when there is nothing to show.
    // Starts a new picture either way.
    bool conclui(QImage& imagem, QTextImageFormat& formato);

private:
    int tipo_ = 0;
    int larguraDesejada_ = 0, alturaDesejada_ = 0;
    int escalaX_ = 100, escalaY_ = 100;
    QByteArray dados_;
    int meioByte_ = -1;
    bool grande_ = false;
};
