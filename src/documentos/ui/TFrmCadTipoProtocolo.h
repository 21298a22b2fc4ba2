#pragma once

#include "JanelaEdicao.h"

// "Cadastro de tipos de protocolo": the description and which items a protocol of the type requires.
class TFrmCadTipoProtocolo : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadTipoProtocolo(QWidget* parent = nullptr);

protected:
    Resultado gravaNoMotor() override;
};
