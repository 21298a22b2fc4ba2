#pragma once

#include "JanelaEdicao.h"

// "Animais da GTA": one line of a guide (quantity, nature or purpose, species, sex, age range).
class TFrmCadItemGTA : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadItemGTA(QWidget* parent = nullptr);

protected:
    Resultado gravaNoMotor() override;
};
