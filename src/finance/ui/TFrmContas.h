#pragma once

#include "FiltroContas.h"
#include "JanelaLista.h"

class CaixaData;
class CampoPesquisa;
class QAction;
class QTabBar;
class QTabWidget;
class TFrmCadConta;

// "Contas a pagar / receber": the payables and the receivables, each page with its list; the "Contas
// quitadas" tick, the filter bar (by date or by creditor / debtor) and the page shown are kept in the
// settings file. Paying and reversing belong to the payment screen and the cash book: their entries stay
// off until those are installed (`GanchosContas`).
class TFrmContas : public JanelaLista {
    Q_OBJECT
public:
    explicit TFrmContas(QWidget* parent = nullptr);
    static TFrmContas& instancia();

    TFrmCadConta* cadastro();
    QTabBar* paginas() const { return paginas_; }
    QTabWidget* barraFiltro() const { return barraFiltro_; }
    CaixaData* dataFiltro() const { return dataFiltro_; }
    CampoPesquisa* credorDevedor() const { return credorDevedor_; }
    const FiltroContas& filtro() const { return filtro_; }

    void Carregar() override;
    void Novo() override;
    void Alterar() override;
    void Atualizar();
    // "Filtrar [F6]": switches the filter bar on or off.
    void Filtrar();
    void Pagamento();
    void EstornaPagamento();
    void CorrigeMensalidades();
    // "Exibir" › "Origem da conta": the current account's origin, only to be seen.
    void ExibeOrigem();

    // For the payment screen: the account `id` in its editor, for change (behind the right of "Alterar")
    // or, with `somenteLeitura`, only to be seen.
    void abreConta(qint64 id, bool somenteLeitura);
    // The origin of the account `id` shown read-only: the fee in the fee editor, a service order through
    // its hook, an account entered by hand in the account editor itself.
    void exibeOrigem(qint64 id);

protected:
    JanelaCadastro* criaEdicao() override;
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void ligaFiltro(bool ligado);
    void mudaPagina(int pagina);
    void mudaPaginaFiltro(int por);
    void escolheCredorDevedor(qint64 id);
    void publica(qint64 id);

    FiltroContas filtro_;
    QTabBar* paginas_;
    QTabWidget* barraFiltro_;
    CaixaData* dataFiltro_;
    CampoPesquisa* credorDevedor_;
    QAction* quitadas_;
    QAction* filtrar_;
    bool exibindo_ = false;
};
