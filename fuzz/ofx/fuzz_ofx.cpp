// libFuzzer target of the OFX statement reader. Any input must be read or refused without a fault; a
// refusal names a line and returns nothing; what is read keeps the limits the import relies on.
#include "TOFXReader.h"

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
    TOFXReader r;
    if (!r.ImportaDados(bytes)) {
        if (!r.Extratos().isEmpty() || r.LinhaErro() < 1 || !r.Erro().startsWith(QLatin1String("Linha ")))
            falha("recusa com extratos ou sem linha");
        return 0;
    }
    if (r.Extratos().isEmpty())
        falha("aceito sem extrato");
    for (const ExtratoOFX& e : r.Extratos()) {
        if (e.AccountID.isEmpty())
            falha("extrato sem conta");
        Dinheiro soma;
        for (const TOFXItem& i : e.Itens) {
            if (!i.Date.isValid() || i.ID.size() > TOFXReader::TamanhoCodigo
                || i.Description.size() > TOFXReader::TamanhoDescricao)
                falha("transação fora dos limites");
            if (i.Value.centavos() >= 1000000000000000LL || i.Value.centavos() <= -1000000000000000LL)
                falha("valor maior que a coluna");
            soma += i.Value;
        }
        if (e.InitialBalance != e.LedgerBalance - soma)
            falha("saldo inicial errado");
    }
    // Reading is a function of the bytes alone.
    TOFXReader outra;
    if (!outra.ImportaDados(bytes) || outra.Count() != r.Count())
        falha("segunda leitura diferente");
    return 0;
}
