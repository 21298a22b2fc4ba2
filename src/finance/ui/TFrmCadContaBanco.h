#pragma once

#include "JanelaEdicao.h"

class QComboBox;

// One of the office's bank accounts ("Cadastro de contas bancárias"): bank, type, description, branch
// and account numbers, the last two written with the "-" of their check digit.
class TFrmCadContaBanco : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadContaBanco(QWidget* parent = nullptr);

    QComboBox* campoBanco() const { return banco_; }

protected:
    Resultado gravaNoMotor() override;
    void prepara() override;

private:
    QComboBox* banco_;
};
