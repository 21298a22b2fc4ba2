#pragma once

#include "JanelaEdicao.h"

// One bank ("Cadastro de bancos"): its number and its name, both unique.
class TFrmCadBanco : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadBanco(QWidget* parent = nullptr);

protected:
    Resultado gravaNoMotor() override;
};
