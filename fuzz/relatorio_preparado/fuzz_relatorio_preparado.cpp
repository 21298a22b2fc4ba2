// libFuzzer target of the saved report file (the prepared report that property 50 shows). Any input
// is refused with Erro or read; what is read must draw, and go through the text and web outputs,
// without a fault and within bounded memory.
#include "Erro.h"
#include "PintorPagina.h"
#include "RelatorioPreparado.h"
#include "SaidaHtml.h"
#include "SaidaTexto.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    std::unique_ptr<RelatorioPreparado> r;
    try {
        r = RelatorioPreparado::desserializa(bytes);
    } catch (const Erro&) {
        return 0;
    }
    QImage imagem(120, 160, QImage::Format_ARGB32);
    for (int i = 0; i < std::min(r->numeroPaginas(), 8); ++i) {
        const PaginaRelatorio p = r->pagina(i);
        imagem.fill(Qt::white);
        QPainter pintor(&imagem);
        pintor.scale(0.15, 0.15);
        PintorPagina(pintor, *r).desenha(p);
        pintor.end();
        SaidaTexto::linhas(*r, p);
    }
    SaidaHtml::gera(*r, 1, 4);
    return 0;
}
