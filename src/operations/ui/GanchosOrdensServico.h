#pragma once

#include <QtGlobal>
#include <functional>
#include <optional>

// Where the payment window plugs into the order list and the fiscal notes into the order editor. An
// unset hook leaves its button disabled.
struct GanchosOrdensServico {
    static GanchosOrdensServico& atual();

    // "Pagamento [F5]": the payment window on the order's receivable; true when it confirmed.
    std::function<bool(qint64 idOrdem)> abrePagamento;
    // "Cadastrar nota fiscal": the note register's "Novo"; the new note's id, or nothing.
    std::function<std::optional<qint64>()> cadastraNota;
};

inline GanchosOrdensServico& ganchosOrdensServico() { return GanchosOrdensServico::atual(); }
