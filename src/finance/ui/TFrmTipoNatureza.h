#pragma once

#include "JanelaLista.h"

// "Tipos de natureza de operação para ordens de serviço": the nature types that service orders and
// fiscal notes choose.
class TFrmTipoNatureza : public JanelaLista {
    Q_OBJECT
public:
    static DescricaoLista descricao();
    explicit TFrmTipoNatureza(QWidget* parent = nullptr);
    static TFrmTipoNatureza& instancia();

protected:
    JanelaCadastro* criaEdicao() override;
    QString perguntaExclusao(int linha) const override;
    QString auditoriaExclusao(int linha) const override;
};
