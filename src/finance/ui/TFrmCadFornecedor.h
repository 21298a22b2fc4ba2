#pragma once

#include "JanelaEdicao.h"

#include <functional>

class CampoPesquisa;
class ModeloLista;
class QComboBox;
class QPushButton;
class QTabWidget;
class QTableView;
class TFrmCadContaFornecedor;

// The supplier editor ("Cadastro de fornecedores"): the tabs "Dados gerais", "Responsável",
// "Observações" and "Dados bancários". Documents are formatted when left (a text that is no CPF or CNPJ
// must be confirmed as a foreign one), phones by their count of digits; the bank accounts are added,
// changed and deleted from the last tab (F1 to F3), the supplier being saved first.
class TFrmCadFornecedor : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadFornecedor(QWidget* parent = nullptr);

    // A removed supplier restored in place of the new one: the list goes to it.
    std::function<void(qint64 id)> aoRestaurar;

    QTabWidget* paginas() const { return paginas_; }
    CampoPesquisa* campoCidade() const { return cidade_; }
    CampoPesquisa* campoCidadeResponsavel() const { return cidadeResponsavel_; }
    CampoPesquisa* campoTipo() const { return tipo_; }
    QComboBox* campoEstadoCivil() const { return estadoCivil_; }
    QTableView* gradeContas() const { return gradeContas_; }
    ModeloLista* contas() const { return contas_; }
    TFrmCadContaFornecedor* cadastroConta();

    // "Adicionar [F1]", "Alterar [F2]", "Excluir [F3]" of the bank accounts tab.
    void AdicionaConta();
    void AlteraConta();
    void ExcluiConta();

protected:
    Resultado gravaNoMotor() override;
    void prepara() override;
    // Enter or Down in "Site:" goes on to the responsible's name, on the next tab.
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void montaPaginas();
    void ligaRegras();
    QWidget* paginaContas();
    void carregaContas(qint64 posiciona = 0);
    qint64 idConta() const;

    QTabWidget* paginas_ = nullptr;
    CampoPesquisa* cidade_ = nullptr;
    CampoPesquisa* cidadeResponsavel_ = nullptr;
    CampoPesquisa* tipo_ = nullptr;
    QComboBox* estadoCivil_ = nullptr;
    QTableView* gradeContas_ = nullptr;
    ModeloLista* contas_ = nullptr;
    TFrmCadContaFornecedor* cadastroConta_ = nullptr;
};
