#pragma once

#include "JanelaEdicao.h"

class QLineEdit;

// "Cadastro de veículos": code, plate (in capitals, through PlacaSetText), the plate's state,
// RENAVAM and make / model.
class TFrmCadVeiculo : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadVeiculo(QWidget* parent = nullptr);

    QLineEdit* campoPlaca() const { return placa_; }
    QLineEdit* campoRenavam() const { return renavam_; }

protected:
    Resultado gravaNoMotor() override;
    void prepara() override;

private:
    QLineEdit* placa_;
    QLineEdit* renavam_;
};
