#pragma once

#include <QtGlobal>
#include <functional>

// Where the payment windows plug into the fee screen. An unset hook leaves its button or menu item
// disabled.
struct GanchosMensalidades {
    static GanchosMensalidades& atual();

    // "[F4] Pagamento": the payment window on the receivable of the fee (its associate's open accounts,
    // its cash entry when paid); true when it confirmed.
    std::function<bool(qint64 idMensalidade)> abrePagamento;
    // "Estornar pagamento de mensalidade": the reversal of the payment of the fee; true when reversed.
    std::function<bool(qint64 idMensalidade)> estornaPagamento;
};

inline GanchosMensalidades& ganchosMensalidades() { return GanchosMensalidades::atual(); }
