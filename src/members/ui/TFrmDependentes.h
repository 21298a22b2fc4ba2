#pragma once

#include "JanelaLista.h"

#include <functional>

class TFrmCadDependente;

// An associate's dependents ("Dependentes de " + the associate's name).
class TFrmDependentes : public JanelaLista {
    Q_OBJECT
public:
    explicit TFrmDependentes(QWidget* parent = nullptr);

    // Set by the caller before showing.
    qint64 IdAssociado = 0;
    QString NomeAssociado;
    // The people list's "Novo [F1]": the new person's id, or 0 (for "Cadastrar pessoa").
    std::function<qint64()> cadastraPessoa;

    TFrmCadDependente* cadastro();

protected:
    JanelaCadastro* criaEdicao() override;
    void showEvent(QShowEvent* e) override;
};
