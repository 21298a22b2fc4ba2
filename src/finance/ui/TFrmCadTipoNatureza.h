#pragma once

#include "JanelaCadastro.h"

// One nature-of-operation type ("Cadastro de tipos de natureza"): description (required, unique), CFOP
// and its check digit, remarks and the three flags DAE, PTV and GTA.
class TFrmCadTipoNatureza : public JanelaCadastro {
    Q_OBJECT
public:
    explicit TFrmCadTipoNatureza(QWidget* parent = nullptr);
};
