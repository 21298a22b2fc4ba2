#pragma once

#include "JanelaEdicao.h"

// A fee band ("Cadastro tipos de valores de mensalidade").
class TFrmCadValorMensalidade : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadValorMensalidade(QWidget* parent = nullptr);

protected:
    Resultado gravaNoMotor() override;
};
