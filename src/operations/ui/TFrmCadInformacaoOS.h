#pragma once

#include "JanelaEdicao.h"

class CampoPesquisa;
class QLineEdit;

// "Informações adicionais": a kind of information and its value, completed from the values used before
// for the same kind as the user types.
class TFrmCadInformacaoOS : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadInformacaoOS(QWidget* parent = nullptr);

    qint64 IdOrdem = 0;

    CampoPesquisa* campoTipo() const { return tipo_; }
    QLineEdit* campoValor() const { return valor_; }

protected:
    Resultado gravaNoMotor() override;
    void prepara() override;

private:
    CampoPesquisa* tipo_;
    QLineEdit* valor_;
};
