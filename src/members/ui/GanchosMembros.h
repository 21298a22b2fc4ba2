#pragma once

#include "Dinheiro.h"

#include <QtGlobal>
#include <functional>
#include <optional>

// Where the windows of other subsystems plug into the people and property windows. An unset hook
// leaves its button or menu item disabled.
struct GanchosMembros {
    static GanchosMembros& atual();

    // "Mensalidades [F5]": the fee screen for the associate (through the main window's fee command).
    std::function<void(qint64 idPessoa)> abreMensalidades;
    // "Contas [F6]": the payment window dated today for the person's receivables; true when it confirmed.
    std::function<bool(qint64 idPessoa)> abreContas;
    // "Ferramentas" > "Créditos": the person's credit list.
    std::function<void(qint64 idPessoa)> abreCreditos;
    // "Ferramentas" > "Alterar valor padrão de mensalidades": the replacement prompt, starting from the
    // current row's amount; true when it confirmed.
    std::function<bool(Dinheiro valorAtual)> alteraValorPadrao;
    // "Cadastrar item / produto": the item register's "Novo"; the new item's id, or nothing.
    std::function<std::optional<qint64>()> cadastraItem;
};

inline GanchosMembros& ganchosMembros() { return GanchosMembros::atual(); }
