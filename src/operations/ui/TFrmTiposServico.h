#pragma once

#include "JanelaLista.h"

class TFrmCadTipoServico;

// "Tipos de serviço": every service type, deleted ones too (deleting sets `status` 0, so an order
// no longer offers it).
class TFrmTiposServico : public JanelaLista {
    Q_OBJECT
public:
    static DescricaoLista descricao();
    explicit TFrmTiposServico(QWidget* parent = nullptr);
    static TFrmTiposServico& instancia();
    TFrmCadTipoServico* cadastro();

protected:
    JanelaCadastro* criaEdicao() override;
};
