#pragma once

#include "Pagamento.h"

#include <QDialog>

class CaixaData;
class QLabel;
class QPushButton;
class QTableWidget;

// "Pagamento": the open accounts of one person or supplier, the ones marked to settle, the payment
// lines and the six totals, booked at "Confirma" as one cash entry. A thin layer over `Pagamento`.
class TFrmCadPagamento : public QDialog {
    Q_OBJECT
public:
    TFrmCadPagamento(const Pagamento::Entrada& entrada, QWidget* pai = nullptr);
    Pagamento& pagamento() { return pagamento_; }

    // The payment screen for the inputs (the caller has tested the right); true when it booked.
    static bool abre(const Pagamento::Entrada& entrada, QWidget* pai = nullptr);

private:
    void mostraContas();
    void mostraLinhas();
    void mostraTotais();
    void clicaConta(int linha, int coluna);
    void alteraConta(int linha);
    void exibeOrigemConta(int linha);
    void menuContas(const QPoint& p);
    void novaLinha();
    void editaLinha(int indice);
    void excluiLinha();
    void desconto();
    void dataMudou();
    void confirma();

    Pagamento pagamento_;
    QLabel* nome_;
    CaixaData* data_;
    QTableWidget* contas_;
    QTableWidget* linhas_;
    QLabel* total_;
    QLabel* multaJuros_;
    QLabel* descontos_;
    QLabel* aPagar_;
    QLabel* pago_;
    QLabel* troco_;
    QPushButton* confirma_;
};
