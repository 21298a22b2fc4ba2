#pragma once

#include <QDialog>

class Pagamento;
class QLabel;
class QLineEdit;

// "Desconto": the discount over the payment screen's marked accounts, with what is left to pay and its
// percentage recomputed as it is typed. "Confirma" writes the shares through the engine.
class TFrmCadDesconto : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCadDesconto(Pagamento& pagamento, QWidget* pai = nullptr);

private:
    void recalcula();
    void confirma();

    Pagamento& pagamento_;
    QLabel* valorTotal_;
    QLineEdit* desconto_;
    QLabel* aPagar_;
    QLabel* percentual_;
};
