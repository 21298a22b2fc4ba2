#pragma once

#include "JanelaLista.h"

#include <optional>
#include <utility>

class TFrmCadFornecedor;

// "Fornecedores": the active suppliers; "Contas [F4]" opens the payment screen for the selected one.
// Its buttons refuse with "Você não tem acesso a este nível!".
class TFrmFornecedores : public JanelaLista {
    Q_OBJECT
public:
    static DescricaoLista descricao(TFrmFornecedores* janela);
    explicit TFrmFornecedores(QWidget* parent = nullptr);
    static TFrmFornecedores& instancia();

    // The "Novo" that other editors run: the new supplier's id and razão social when it was saved.
    static std::optional<std::pair<qint64, QString>> NovoFornecedor();

    TFrmCadFornecedor* cadastro();
    void Novo() override;
    void Alterar() override;
    void Excluir() override;
    // "Contas [F4]".
    void Contas();

protected:
    JanelaCadastro* criaEdicao() override;
    void showEvent(QShowEvent* e) override;

private:
    bool permite(const QString& controle);
};
