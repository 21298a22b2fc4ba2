#pragma once

#include "JanelaEdicao.h"

class CampoPesquisa;
class QLineEdit;

// A product of a property ("Itens produzidos pela propriedade (produtos)"): an item of the item
// register, once per property.
class TFrmCadProdutoPropriedade : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadProdutoPropriedade(QWidget* parent = nullptr);

    // The property the product belongs to; set before each showing.
    qint64 IdPropriedade = 0;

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
