#pragma once

#include <QtGlobal>
#include <functional>
#include <optional>

// Where the registers of other subsystems plug into the fiscal note editor. An unset hook leaves its
// "Cadastrar ..." button disabled.
struct GanchosNotas {
    static GanchosNotas& atual();

    // "Cadastrar veículo": the vehicle register's "Novo"; the new vehicle's id, or nothing.
    std::function<std::optional<qint64>()> cadastraVeiculo;
    // "Cadastrar transportadora": the supplier register's "Novo"; the new supplier's id, or nothing.
    std::function<std::optional<qint64>()> cadastraFornecedor;
};

inline GanchosNotas& ganchosNotas() { return GanchosNotas::atual(); }
