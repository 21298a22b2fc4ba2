#pragma once

#include "JanelaLista.h"

class QComboBox;
class TFrmCadMovimento;

// "Movimento de conta": the movements of one bank account over the chosen period, between the
// "Saldo anterior" line and the "Saldo atual" line, which keep their places under any sort.
class TFrmMovimentoConta : public JanelaLista {
    Q_OBJECT
public:
    explicit TFrmMovimentoConta(QWidget* parent = nullptr);
    static TFrmMovimentoConta& instancia();

    // The account shown; set by the caller before showing, follows the "Conta" box.
    qint64 IdConta = 0;

    QComboBox* campoConta() const { return conta_; }
    QComboBox* campoPeriodo() const { return periodo_; }
    TFrmCadMovimento* cadastro();

    void Carregar() override;
    void Novo() override;
    void Alterar() override;
    // "Cancelar [F3]" (and "Excluir" of the menu): movements are cancelled, never deleted.
    void Excluir() override;
    // "Ferramentas" › "Reativar movimento".
    void Reativar();

protected:
    JanelaCadastro* criaEdicao() override;
    void showEvent(QShowEvent* e) override;

private:
    void importa();

    QComboBox* conta_;
    QComboBox* periodo_;
    bool exibindo_ = false;
};
