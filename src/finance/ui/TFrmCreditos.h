#pragma once

#include "Creditos.h"
#include "JanelaLista.h"

// "Créditos de <pessoa>": the person's credits, newest first; new, changed and deleted through the
// credits engine, each with its cash entry.
class TFrmCreditos : public JanelaLista {
    Q_OBJECT
public:
    explicit TFrmCreditos(qint64 idPessoa, QWidget* pai = nullptr);

    void Novo() override;
    void Alterar() override;

private:
    void edita(const Creditos::Credito& c, bool somenteLeitura);

    qint64 idPessoa_;
};
