#pragma once

#include "LancamentoCaixa.h"

#include <QDialog>

class CaixaData;
class QComboBox;
class QLabel;
class QLineEdit;

// One value of a movement: payment kind, amount and, for the kinds that ask for them, the document's
// number and date. "Confirma" runs the value's checks and hands it to the movement held in memory.
class TFrmCadValCaixa : public QDialog {
    Q_OBJECT
public:
    TFrmCadValCaixa(LancamentoCaixa& lancamento, int indice, QWidget* pai = nullptr);

private:
    void tipoMudou();
    void confirma();

    LancamentoCaixa& lancamento_;
    int indice_;
    QComboBox* tipo_;
    QLineEdit* valor_;
    QLabel* rotuloNumero_;
    QLineEdit* numero_;
    QLabel* rotuloData_;
    CaixaData* data_;
};
