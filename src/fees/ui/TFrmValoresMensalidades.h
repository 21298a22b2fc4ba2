#pragma once

#include "JanelaLista.h"

// The fee bands ("Valores de mensalidades"): the monthly amount, fine and daily interest by area and
// number of workers.
class TFrmValoresMensalidades : public JanelaLista {
    Q_OBJECT
public:
    explicit TFrmValoresMensalidades(QWidget* parent = nullptr);
    static TFrmValoresMensalidades& instancia();


protected:
    JanelaCadastro* criaEdicao() override;
};
