#pragma once

#include "JanelaEdicao.h"

class CampoPesquisa;
class QCheckBox;
class QLineEdit;

// "Cadastro de tipos de serviço": code, description, the two prices, the credit account, and the
// supplier who performs the service with its cost, the debit account and the four options.
class TFrmCadTipoServico : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadTipoServico(QWidget* parent = nullptr);

    CampoPesquisa* campoFornecedor() const { return fornecedor_; }
    QCheckBox* campoCustoIntegral() const { return integral_; }
    QLineEdit* campoCusto() const { return custo_; }

protected:
    Resultado gravaNoMotor() override;
    void prepara() override;

private:
    CampoPesquisa* plano(const QString& campo, int idtipo);

    CampoPesquisa* fornecedor_;
    QCheckBox* integral_;
    QLineEdit* custo_;
};
