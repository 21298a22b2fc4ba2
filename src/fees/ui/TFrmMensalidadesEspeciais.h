#pragma once

#include "JanelaLista.h"

// The special fees ("Mensalidades especiais"): an amount fixed for one associate over a period.
class TFrmMensalidadesEspeciais : public JanelaLista {
    Q_OBJECT
public:
    explicit TFrmMensalidadesEspeciais(QWidget* parent = nullptr);
    static TFrmMensalidadesEspeciais& instancia();


protected:
    JanelaCadastro* criaEdicao() override;
};
