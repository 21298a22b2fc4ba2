#pragma once

#include "JanelaEdicao.h"

class CampoPesquisa;

// "Cadastro de itens da nota fiscal": one item of a note (the item, its quantity, unit value and tax
// rate). Saving it makes the database recompute the note's total.
class TFrmCadItemNota : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadItemNota(QWidget* parent = nullptr);

    CampoPesquisa* campoItem() const { return item_; }

protected:
    Resultado gravaNoMotor() override;

private:
    CampoPesquisa* item_;
};
