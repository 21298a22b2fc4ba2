// libFuzzer target of the data-packet import source. Any input gives rows or a message; every current
// row is read whole.
#include "OrigemPacote.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const QByteArray entrada(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho));
    QString erro;
    auto o = OrigemPacote::le(entrada, &erro);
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
            (void)o->valor(i).toString();
    }
    if (lidas != o->total())
        std::abort();
    return 0;
}
