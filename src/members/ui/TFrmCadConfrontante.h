#pragma once

#include "JanelaEdicao.h"

// A neighbour of a property ("Confrontantes"): its name or description, once per property.
class TFrmCadConfrontante : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadConfrontante(QWidget* parent = nullptr);

    // The property the neighbour belongs to; set before each showing.
    qint64 IdPropriedade = 0;

protected:
    Resultado gravaNoMotor() override;
};
