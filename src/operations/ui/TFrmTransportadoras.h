#pragma once

#include "JanelaLista.h"

class TFrmCadTransportadora;

// "Transportadoras": every carrier, deleted ones too (deleting sets `status` 0).
class TFrmTransportadoras : public JanelaLista {
    Q_OBJECT
public:
    static DescricaoLista descricao();
    explicit TFrmTransportadoras(QWidget* parent = nullptr);
    static TFrmTransportadoras& instancia();
    TFrmCadTransportadora* cadastro();

protected:
    JanelaCadastro* criaEdicao() override;
};
