#pragma once

#include <QtGlobal>
#include <functional>

// Where the payment screen plugs into the supplier list. Unset, "Contas [F4]" is hidden.
struct GanchosFornecedores {
    static GanchosFornecedores& atual();

    // "Contas [F4]": the payment screen for the supplier's payables; true when it confirmed.
    std::function<bool(qint64 idFornecedor)> abrePagamento;
};

inline GanchosFornecedores& ganchosFornecedores() { return GanchosFornecedores::atual(); }
