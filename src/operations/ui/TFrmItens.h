#pragma once

#include "JanelaLista.h"

#include <optional>

class TFrmCadItem;

// "Itens": every item, deleted ones too (deleting sets `status` 0).
class TFrmItens : public JanelaLista {
    Q_OBJECT
public:
    static DescricaoLista descricao();
    explicit TFrmItens(QWidget* parent = nullptr);
    static TFrmItens& instancia();
    TFrmCadItem* cadastro();

    // "Cadastrar item" of other editors: the list's "Novo" with its right; the new item's id, or
    // nothing when it was refused or cancelled.
    static std::optional<qint64> cadastraNovo(QWidget* pai = nullptr);

protected:
    JanelaCadastro* criaEdicao() override;
};
