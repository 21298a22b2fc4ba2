#pragma once

#include "JanelaLista.h"

// "Bancos": the banks the office's and the suppliers' accounts belong to, by number.
class TFrmBancos : public JanelaLista {
    Q_OBJECT
public:
    static DescricaoLista descricao();
    explicit TFrmBancos(QWidget* parent = nullptr);
    static TFrmBancos& instancia();

protected:
    JanelaCadastro* criaEdicao() override;
};
