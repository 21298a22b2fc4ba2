#pragma once

#include "JanelaEdicao.h"

// One movement of a bank account ("Cadastro de movimento de conta"): code, type, date, description and
// value. A movement made by a payment of accounts opens with its type, date and value locked.
class TFrmCadMovimento : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadMovimento(QWidget* parent = nullptr);

    // Set by the list before a payment's movement is opened; cleared when the window closes.
    bool DoPagamento = false;

protected:
    Resultado gravaNoMotor() override;
    void prepara() override;
    void done(int r) override;

private:
    void habilita(bool livre);
};
