#pragma once

#include "JanelaEdicao.h"

class CaixaData;
class QDateEdit;
class QLineEdit;

// One fee ("Cadastro de mensalidades"): the associate's figures when the fee was made, the reference
// month, the due date, the discount (authorised with a password) and the amount. A paid fee, or one
// opened for viewing, cannot be confirmed.
class TFrmCadMensalidade : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadMensalidade(QWidget* parent = nullptr);

    // Set by callers that only show the fee ("Exibir origem"); cleared when the window closes.
    bool SomenteLeitura = false;

    QDateEdit* campoReferencia() const { return referencia_; }
    CaixaData* campoVencimento() const { return vencimento_; }
    QLineEdit* campoAutorizou() const { return autorizou_; }

protected:
    Resultado gravaNoMotor() override;
    void prepara() override;
    void done(int r) override;

private:
    void referenciaMudou(const QDate& d);
    void saiReferencia();
    void saiDesconto();
    bool editando();

    QLineEdit* associado_;
    QLineEdit* propriedades_;
    QLineEdit* area_;
    QLineEdit* colaboradores_;
    QLineEdit* valorPadrao_;
    QDateEdit* referencia_;
    CaixaData* vencimento_;
    QLineEdit* autorizou_;
};
