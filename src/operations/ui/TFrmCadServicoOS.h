#pragma once

#include "JanelaEdicao.h"

class CampoPesquisa;
class QDateTimeEdit;
class QLineEdit;

// A service line of an order: the type (priced by the order's sender's association), quantity, unit
// price, code / identification and, for types with a period, the start and end.
class TFrmCadServicoOS : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadServicoOS(QWidget* parent = nullptr);

    qint64 IdOrdem = 0;
    qint64 IdPrestador = 0;

    CampoPesquisa* campoTipo() const { return tipo_; }
    QLineEdit* campoValor() const { return valor_; }

protected:
    Resultado gravaNoMotor() override;
    void prepara() override;

private:
    void ajustaTipo(bool alterarValor, bool periodo);

    CampoPesquisa* tipo_;
    QLineEdit* valor_;
    QDateTimeEdit* inicio_;
    QDateTimeEdit* fim_;
    QWidget* periodo_;
};
