#pragma once

#include "Pagamento.h"

#include <QDialog>

class CaixaData;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Cadastro de pagamentos": one payment line of the payment screen. The kind decides which fields show
// (number, date, bank account); "Confirma" runs the engine's line checks and hands the line to it.
class TFrmCadValPg : public QDialog {
    Q_OBJECT
public:
    TFrmCadValPg(Pagamento& pagamento, const LinhaPagamento& linha, int indice, QWidget* pai = nullptr);

private:
    void tipoMudou();
    void escolheConta();
    void mostraConta();
    void confirma();

    Pagamento& pagamento_;
    LinhaPagamento linha_;
    int indice_;
    QList<TipoPagamento> tipos_;
    QComboBox* tipo_;
    QLineEdit* valor_;
    QLabel* rotuloNumero_;
    QLineEdit* numero_;
    QLabel* rotuloData_;
    CaixaData* data_;
    QLabel* rotuloConta_;
    QLineEdit* conta_;
    QPushButton* localiza_;
};
