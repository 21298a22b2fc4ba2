#pragma once

#include "JanelaLista.h"

class TFrmCadTipoProtocolo;

// "Tipos de protocolo": what each kind of protocol requires.
class TFrmTipoProtocolo : public JanelaLista {
    Q_OBJECT
public:
    static DescricaoLista descricao();
    explicit TFrmTipoProtocolo(QWidget* parent = nullptr);
    static TFrmTipoProtocolo& instancia();

    TFrmCadTipoProtocolo* cadastro();
    // "Novo" for the protocol editor: the new type's id, or 0.
    qint64 NovoTipo();

protected:
    JanelaCadastro* criaEdicao() override;
};
