#pragma once

#include "JanelaEdicao.h"
#include "OrdensServico.h"

#include <QList>
#include <functional>
#include <optional>

class CampoPesquisa;
class ModeloLista;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class TFrmCadInformacaoOS;
class TFrmCadItemOS;
class TFrmCadServicoOS;

// "Cadastro de ordens de serviço": number, date, the parties and who pays, the linked fiscal note, and
// the pages of services, products and additional information. Each party lookup has its "Cadastrar ..."
// button; a record registered there fills the lookup. A linked note sets the nature, sender, recipient
// and carrier and locks them until Backspace in the note field removes the link. Every line button saves the order first and keeps it open;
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
    QLabel* rotuloTotalNota() const { return totalNota_; }
    ModeloLista* itensNota() const { return itensNota_; }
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
    void montaNota(QGridLayout* g, int linha);
    void montaPartesCadastro();
    void mostraPartes();
    // A "Cadastrar ..." button after the lookup: `novo` registers, and its id fills the field.
    void botaoCadastrar(CampoPesquisa* p, const QString& campo, const QString& nome, const QString& dica,
                        std::function<std::optional<qint64>()> novo);
    void cadastra(const QString& campo, const std::function<std::optional<qint64>()>& novo);
    bool editando();
    void vinculaNota(qint64 idNota);
    void desvinculaNota();
    // Shows the parties, the note, its items and total; the note's parties locked while it is linked.
    void mostraNota();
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
    QLabel* totalNota_ = nullptr;
    ModeloLista* itensNota_ = nullptr;
    CampoPesquisa* nota_ = nullptr;
    // Nature, sender, recipient, carrier: what a linked note decides.
    CampoPesquisa* daNota_[4] = {};
    CampoPesquisa* requerente_ = nullptr;
    QList<QToolButton*> cadastrar_;
    bool leitura_ = false;
    QTabWidget* paginas_ = nullptr;
    ModeloLista* listas_[3] = {};
    QTableView* grades_[3] = {};
    QPushButton* botoes_[3][3] = {};
    TFrmCadServicoOS* servico_ = nullptr;
    TFrmCadItemOS* item_ = nullptr;
    TFrmCadInformacaoOS* informacao_ = nullptr;
};
