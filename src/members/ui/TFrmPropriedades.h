#pragma once

#include "JanelaLista.h"

class TFrmCadPropriedade;

// The rural properties of one person ("Propriedades de " + the owner), by series. Publishes the current
// property for the reports' SQL.
class TFrmPropriedades : public JanelaLista {
    Q_OBJECT
public:
    explicit TFrmPropriedades(QWidget* parent = nullptr);

    // Set by the caller before showing: the owner (the people list's current person).
    qint64 IdPessoa = 0;
    QString NomePessoa;

    TFrmCadPropriedade* cadastro();

protected:
    JanelaCadastro* criaEdicao() override;
    void showEvent(QShowEvent* e) override;
};
