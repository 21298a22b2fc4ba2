#pragma once

#include "JanelaEdicao.h"
#include "OrdensServico.h"

class CampoPesquisa;
class ModeloLista;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class TFrmCadInformacaoOS;
class TFrmCadItemOS;
class TFrmCadServicoOS;

// "Cadastro de ordens de serviço": number, date, the parties and who pays, and the pages of services,
// products and additional information. Every line button saves the order first and keeps it open;
// "Confirma" saves (asking whether to review the services after a party changed) and closes. A closed
// or paid order, or one a caller opens to show, is read-only: "Confirma" and the nine line buttons are
// disabled and F1–F3 do nothing.
class TFrmCadOrdemServico : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadOrdemServico(QWidget* parent = nullptr);

    enum Pagina { Servicos = 0, Produtos = 1, Informacoes = 2 };

    // Set before opening: the order is shown only.
    bool SomenteLeitura = false;
    // Opens the order read-only (the accounts and payment windows' "origin").
    static void exibe(qint64 idOrdem);

    QTabWidget* paginas() const { return paginas_; }
    QComboBox* campoPagador() const { return pagador_; }
    QLineEdit* campoNumero() const { return numero_; }
    QLabel* rotuloTotal() const { return total_; }
    ModeloLista* lista(Pagina p) const { return listas_[p]; }
    QTableView* grade(Pagina p) const { return grades_[p]; }
    // The line buttons of a page: "Novo", "Alterar", "Excluir".
    QPushButton* botao(Pagina p, int n) const { return botoes_[p][n]; }
    TFrmCadServicoOS* cadastroServico();
    TFrmCadItemOS* cadastroItem();
    TFrmCadInformacaoOS* cadastroInformacao();

    void NovaLinha(Pagina p);
    void AlteraLinha(Pagina p);
    void ExcluiLinha(Pagina p);

protected:
    Resultado gravaNoMotor() override;
    void aposConfirmar(qint64 id) override;
    void prepara() override;
    void done(int r) override;

private:
    void montaPartes();
    QWidget* montaPagina(Pagina p);
    CampoPesquisa* pessoa(const QString& campo);
    void carregaListas();
    void mostraCabecalho();
    qint64 idOrdem() const;
    qint64 idLinha(Pagina p) const;
    // Saves the order for a line button and re-reads it after the line changed.
    bool gravaParaLinha();
    void releOrdem();
    void teclaDePagina(int tecla);

    OrdensServico::Modo modo_ = OrdensServico::Modo::Confirma;
    QLineEdit* numero_ = nullptr;
    QComboBox* pagador_ = nullptr;
    QLabel* total_ = nullptr;
    QTabWidget* paginas_ = nullptr;
    ModeloLista* listas_[3] = {};
    QTableView* grades_[3] = {};
    QPushButton* botoes_[3][3] = {};
    TFrmCadServicoOS* servico_ = nullptr;
    TFrmCadItemOS* item_ = nullptr;
    TFrmCadInformacaoOS* informacao_ = nullptr;
};
