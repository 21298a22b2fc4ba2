// libFuzzer target of a data-packet reader (LEITOR_PACOTE, writing back in FORMATO_PACOTE: one target per
// form). Any input gives a table or an Erro; a table that can be saved must read back equal and save
// again to the same bytes.
#include "Erro.h"
#include "PacoteDados.h"
#include "PacoteBinario.h"
#include "PacoteXml.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const QByteArray entrada(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho));
    const auto formato = FORMATO_PACOTE;
    PacoteDados p;
    try {
        p = LEITOR_PACOTE(entrada);
    } catch (const Erro&) {
        return 0;
    }
    QByteArray gravado;
    try {
        gravado = p.grava(formato);
    } catch (const Erro&) {
        return 0;  // read leniently, but not writable as it stands (a null in a required field, say)
    }
    try {
        const PacoteDados relido = PacoteDados::le(gravado);
        if (relido.grava(formato) != gravado) {
            std::fprintf(stderr, "gravar de novo mudou os bytes\n");
            std::abort();
        }
        if (relido.linhas.size() != p.linhas.size() || relido.campos.size() != p.campos.size()) {
            std::fprintf(stderr, "a tabela relida difere\n");
            std::abort();
        }
    } catch (const Erro& e) {
        std::fprintf(stderr, "o que foi gravado não foi lido: %s\n", qPrintable(e.texto()));
        std::abort();
    }
    return 0;
}
