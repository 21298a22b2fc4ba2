#pragma once

#include "JanelaLista.h"

class TFrmCadGTA;

// "GTA": the animal transit guides, newest first. Publishes the current guide for the reports ("<IDGTA>").
class TFrmGTA : public JanelaLista {
    Q_OBJECT
public:
    static DescricaoLista descricao();
    explicit TFrmGTA(QWidget* parent = nullptr);
    static TFrmGTA& instancia();

    TFrmCadGTA* cadastro();

protected:
    JanelaCadastro* criaEdicao() override;
};
