#pragma once

#include <QtGlobal>
#include <functional>

// Where the payment screen and the cash book's reversal plug into the accounts screen. An unset hook
// leaves its button or menu item hidden.
struct GanchosContas {
    static GanchosContas& atual();

    // "Pagamento [F4]": the payment screen for the account (idtipo 1 receivable, 2 payable); true when it
    // confirmed.
    std::function<bool(qint64 idConta, int idTipo)> abrePagamento;
    // "Estornar pagamento": the reversal of the cash entry that paid the account; true when reversed.
    std::function<bool(qint64 idConta, int idTipo)> estornaPagamento;
    // The service order of an account, shown read-only.
    std::function<void(qint64 idOrdemServico)> exibeOrdemServico;
};

inline GanchosContas& ganchosContas() { return GanchosContas::atual(); }
