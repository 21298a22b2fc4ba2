#pragma once

#include "JanelaEdicao.h"

class CampoPesquisa;
class QLineEdit;

// "Cadastro de tranportadoras": code, document (CPF or CNPJ, the alphanumeric CNPJ too; a document
// already registered switches a new carrier to the one that holds it), name, address with the city
// lookup, phones formatted on leaving, e-mail and site.
class TFrmCadTransportadora : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadTransportadora(QWidget* parent = nullptr);

    QLineEdit* campoDocumento() const { return documento_; }
    CampoPesquisa* campoCidade() const { return cidade_; }

protected:
    Resultado gravaNoMotor() override;
    void prepara() override;

private:
    QLineEdit* documento_;
    CampoPesquisa* cidade_;
};
