#pragma once

#include "Creditos.h"

#include <QDialog>

class CaixaData;
class QLineEdit;
class QPushButton;

// "Cadastro de créditos": date, description and value of one credit; "Confirma" saves it with its cash
// entry through the engine. Opens read-only (the reason shown first) when its day is closed.
class TFrmCadCredito : public QDialog {
    Q_OBJECT
public:
    TFrmCadCredito(const Creditos::Credito& credito, bool somenteLeitura, QWidget* pai = nullptr);
    const Creditos::Credito& credito() const { return credito_; }

private:
    void confirma();

    Creditos::Credito credito_;
    CaixaData* data_;
    QLineEdit* descricao_;
    QLineEdit* valor_;
    QPushButton* confirma_;
};
