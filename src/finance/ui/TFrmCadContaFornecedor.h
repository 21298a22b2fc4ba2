#pragma once

#include "JanelaEdicao.h"

class CampoPesquisa;

// One bank account of a supplier ("Cadastro de contas bancárias do fornecedor"): the bank (by its
// number), branch, type or variation, number and whether payments prefer it.
class TFrmCadContaFornecedor : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadContaFornecedor(QWidget* parent = nullptr);

    CampoPesquisa* campoBanco() const { return banco_; }

protected:
    Resultado gravaNoMotor() override;
    void prepara() override;

private:
    CampoPesquisa* banco_;
};
