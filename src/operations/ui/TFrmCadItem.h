#pragma once

#include "JanelaEdicao.h"

class CampoPesquisa;
class QLineEdit;

// "Cadastro de itens": code, group (lookup and quick add of a group), description, unit with
// completion from the units in use, remarks.
class TFrmCadItem : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadItem(QWidget* parent = nullptr);

    CampoPesquisa* campoGrupo() const { return grupo_; }
    QLineEdit* campoUnidade() const { return unidade_; }

protected:
    Resultado gravaNoMotor() override;
    void prepara() override;

private:
    CampoPesquisa* grupo_;
    QLineEdit* unidade_;
};
