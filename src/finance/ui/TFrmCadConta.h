#pragma once

#include "JanelaEdicao.h"

class CampoPesquisa;
class QLabel;
class QLineEdit;

// One account ("Cadastro de contas"): dates, creditor (payables) or debtor (receivables), description,
// amounts and chart item; the total follows the other amounts. An account of a fee or a service order
// keeps its date, creditor / debtor, chart item and value locked. Opened for viewing, nothing can be
// confirmed.
class TFrmCadConta : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadConta(QWidget* parent = nullptr);
    // Set by callers that only show the account; cleared when the window closes.
    bool SomenteLeitura = false;

    CampoPesquisa* campoParte() const { return parte_; }
    CampoPesquisa* campoPlano() const { return plano_; }

protected:
    Resultado gravaNoMotor() override;
    void prepara() override;
    void done(int r) override;

private:
    bool receber();
    void recalcula();
    void habilita(bool origemLivre);

    CampoPesquisa* parte_;
    QLabel* rotuloParte_;
    CampoPesquisa* plano_;
    QLineEdit* total_;
};
