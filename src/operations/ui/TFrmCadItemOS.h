#pragma once

#include "JanelaEdicao.h"

class CampoPesquisa;
class QLineEdit;

// A product line of an order: the item (its unit shown), the quantity and the unit price.
class TFrmCadItemOS : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadItemOS(QWidget* parent = nullptr);

    qint64 IdOrdem = 0;

    CampoPesquisa* campoItem() const { return item_; }
    QLineEdit* campoUnidade() const { return unidade_; }

protected:
    Resultado gravaNoMotor() override;
    void prepara() override;

private:
    void mostraUnidade();

    CampoPesquisa* item_;
    QLineEdit* unidade_;
};
