#pragma once

#include <QtGlobal>
#include <functional>

// Where the payment window plugs into the order list. An unset hook leaves "Pagamento [F5]" disabled.
struct GanchosOrdensServico {
    static GanchosOrdensServico& atual();

    // "Pagamento [F5]": the payment window on the order's receivable; true when it confirmed.
    std::function<bool(qint64 idOrdem)> abrePagamento;
};

inline GanchosOrdensServico& ganchosOrdensServico() { return GanchosOrdensServico::atual(); }
