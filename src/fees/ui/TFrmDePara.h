#pragma once

#include "Dinheiro.h"

#include <QDialog>

class QLineEdit;

// "Alterar valor padrão de mensalidades": every active associate whose own monthly amount is the
// current value gets the new one, in one transaction, after the user confirms how many change.
class TFrmDePara : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDePara(QWidget* parent = nullptr);
    static TFrmDePara& instancia();

    // Set by the caller before showing: the people list's current amount.
    Dinheiro ValorAtual;
    // Shows the window; true when the replacement was confirmed.
    bool executa();

    QLineEdit* campoAtual() const { return atual_; }
    QLineEdit* campoNovo() const { return novo_; }

    void Confirma();
    void Cancela();

protected:
    void reject() override { Cancela(); }

private:
    QLineEdit* atual_;
    QLineEdit* novo_;
};
