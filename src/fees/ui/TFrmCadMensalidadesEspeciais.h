#pragma once

#include "JanelaEdicao.h"

class CampoPesquisa;

// A special fee ("Cadastro de mensalidades especiais"): period, associate, justification and amount.
class TFrmCadMensalidadesEspeciais : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadMensalidadesEspeciais(QWidget* parent = nullptr);

    CampoPesquisa* campoAssociado() const { return associado_; }

protected:
    Resultado gravaNoMotor() override;

private:
    CampoPesquisa* associado_;
};
