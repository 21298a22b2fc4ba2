// libFuzzer target of the CSV import source. Any input gives rows or a message; every row read has the
// header's width and the count told beforehand is the count read.
#include "LeitorCsv.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const QByteArray entrada(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho));
    QString erro;
    auto o = LeitorCsv::le(entrada, &erro);
    if (!o) {
        if (erro.isEmpty())
            std::abort();
        return 0;
    }
    const int colunas = o->colunas().size();
    qint64 lidas = 0;
    while (o->proxima()) {
        ++lidas;
        for (int i = 0; i < colunas; ++i)
            if (!o->valor(i).isValid())
                std::abort();
        if (o->valor(colunas).isValid())
            std::abort();
    }
    if (lidas != o->total())
        std::abort();
    return 0;
}
