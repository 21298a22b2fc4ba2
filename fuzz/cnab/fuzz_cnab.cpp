// libFuzzer target of the CNAB 240 return reader. Any input must be read or refused without a fault; a
// refusal names a line and returns nothing; what is read keeps what the booking relies on.
#include "RetornoCnab240.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void falha(const char* motivo) {
    std::fprintf(stderr, "%s\n", motivo);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const QByteArray bytes(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho));
    RetornoCnab240 r;
    if (!r.le(bytes)) {
        if (!r.titulos().isEmpty() || r.linhaErro() < 1 || !r.erro().startsWith(QLatin1String("Linha ")))
            falha("recusa com títulos ou sem linha");
        return 0;
    }
    for (const TituloRetorno& t : r.titulos()) {
        if (t.nossoNumero.isEmpty() || t.linha < 3)
            falha("título sem nosso número ou fora de um lote");
        if (t.liquidado() && (!t.credito.isValid() || t.pago <= Dinheiro()))
            falha("liquidação sem crédito ou sem valor");
        if (t.pago < Dinheiro() || t.valorNominal < Dinheiro())
            falha("valor negativo");
    }
    RetornoCnab240 outra;
    if (!outra.le(bytes) || outra.titulos().size() != r.titulos().size())
        falha("segunda leitura diferente");
    return 0;
}
