#pragma once

#include "JanelaLista.h"

#include <functional>

class CampoPesquisa;
class QAction;
class TFrmAlteraVencimento;
class TFrmCadMensalidade;

// The fee screen ("Mensalidades"): the fees of one associate, chosen in the box above the list or set
// by the caller, with the tools that make, reschedule, delete and readjust fees. Publishes the current
// fee for the reports' SQL.
class TFrmMensalidades : public JanelaLista {
    Q_OBJECT
public:
    explicit TFrmMensalidades(QWidget* parent = nullptr);

    // The one fee screen of the program.
    static TFrmMensalidades& instancia();

    // The associate; a caller may set it before showing. Cleared when the screen closes.
    qint64 IdAssociado = 0;

    CampoPesquisa* campoAssociado() const { return associado_; }
    TFrmCadMensalidade* cadastro();
    TFrmAlteraVencimento* promptVencimento();

    // Loads the associate's fees, offering first to make those missing.
    void Carregar() override;
    void EscolheAssociado(qint64 id);

    void Novo() override;
    void Pagamento();
    void Atualizar();
    void GeraAssociadoAtual();
    void GeraTodos();
    void AlteraVencimentos();
    void ExcluiPorVencimento();
    void ReajustaExibidas();
    void ReajustaTodas();
    void EstornaPagamento();
    // Boletos of the month of a date asked for, or of the fee on the list's current row.
    void GeraBoletosMes();
    void GeraBoletoSelecionada();

protected:
    JanelaCadastro* criaEdicao() override;
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    // Runs a tool; a database failure goes to the error handler and the list is read again.
    void executa(const std::function<void()>& f);

    CampoPesquisa* associado_;
    TFrmAlteraVencimento* vencimento_ = nullptr;
};
