#pragma once

#include <QDate>
#include <QDialog>

class CaixaData;

// The due-date prompt of the fee screen: the current due date of the fees and the new one, in the same
// month and year and not on a weekend.
class TFrmAlteraVencimento : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAlteraVencimento(QWidget* parent = nullptr);

    // Shows the prompt with both dates set to today; true when confirmed.
    bool executa();
    QDate atual() const;
    QDate novo() const;
    CaixaData* campoAtual() const { return atual_; }
    CaixaData* campoNovo() const { return novo_; }

    void Confirma();
    void Cancela();

protected:
    void reject() override { Cancela(); }

private:
    CaixaData* atual_;
    CaixaData* novo_;
};
