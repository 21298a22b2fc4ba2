#pragma once

#include "JanelaLista.h"

// "Contas bancárias": the office's active bank accounts with their balances; "Movimento [F4]" shows the
// movements of the selected one.
class TFrmContasBanco : public JanelaLista {
    Q_OBJECT
public:
    static DescricaoLista descricao(TFrmContasBanco* janela);
    explicit TFrmContasBanco(QWidget* parent = nullptr);
    static TFrmContasBanco& instancia();

    // "Movimento [F4]".
    void Movimento();

protected:
    JanelaCadastro* criaEdicao() override;
};
