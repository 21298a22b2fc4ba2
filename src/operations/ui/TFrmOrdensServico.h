#pragma once

#include "JanelaLista.h"
#include "OrdensServico.h"

class CampoPesquisa;
class QAction;
class QDateEdit;
class QTabWidget;
class TFrmCadOrdemServico;

// "Ordens de serviço": the unpaid orders (paid ones too with "Exibir › Ordens de serviço quitadas"),
// filtered by date or by sender while the filter bar is shown. Besides Novo/Alterar/Excluir: "Fechar
// [F4]", "Pagamento [F5]", "Atualizar [F6]", "Filtrar [F7]", "Reabrir (fechadas)" and "Estornar
// pagamento de OS". The order under the cursor is `IdOSAtual` of the session.
class TFrmOrdensServico : public JanelaLista {
    Q_OBJECT
public:
    explicit TFrmOrdensServico(QWidget* parent = nullptr);
    static TFrmOrdensServico& instancia();
    TFrmCadOrdemServico* cadastro();

    // The sender chosen for the filter (0 when none; cleared when the window closes).
    qint64 IdPrestador = 0;

    QTabWidget* barraFiltro() const { return filtro_; }
    QDateEdit* campoData() const { return data_; }
    CampoPesquisa* campoPrestador() const { return prestador_; }
    QAction* acaoQuitadas() const { return quitadas_; }

    void Carregar() override;
    void Alterar() override;
    void Fechar();
    void Reabrir();
    void Pagamento();
    void Atualizar();
    void Filtrar();
    void EstornaPagamento();

protected:
    JanelaCadastro* criaEdicao() override;
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void escolhePrestador(qint64 id);
    void executa(const std::function<bool(qint64)>& f);

    QTabWidget* filtro_;
    QDateEdit* data_;
    CampoPesquisa* prestador_;
    QAction* quitadas_;
};
