#pragma once

#include "JanelaLista.h"

class TFrmCadVeiculo;

// "Veículos": every vehicle, deleted ones too (deleting sets `status` 0).
class TFrmVeiculos : public JanelaLista {
    Q_OBJECT
public:
    static DescricaoLista descricao();
    explicit TFrmVeiculos(QWidget* parent = nullptr);
    static TFrmVeiculos& instancia();
    TFrmCadVeiculo* cadastro();

protected:
    JanelaCadastro* criaEdicao() override;
};
