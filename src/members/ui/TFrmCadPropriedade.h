#pragma once

#include "JanelaEdicao.h"

class CampoPesquisa;
class ModeloLista;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class TFrmCadConfrontante;
class TFrmCadProdutoPropriedade;

// The property editor ("Cadastro de propriedades") with the tabs "Dados gerais", "Produtos",
// "Confrontantes", "Dados complementares" and "Localização". Products and neighbours belong to a saved
// property: their buttons save it first (the window stays open). "Confirma" saves, renumbers the
// owner's series and closes.
class TFrmCadPropriedade : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadPropriedade(QWidget* parent = nullptr);

    QTabWidget* paginas() const { return paginas_; }
    ModeloLista* produtos() const { return produtos_; }
    ModeloLista* confrontantes() const { return confrontantes_; }
    QTableView* gradeProdutos() const { return gradeProdutos_; }
    QTableView* gradeConfrontantes() const { return gradeConfrontantes_; }
    TFrmCadProdutoPropriedade* cadastroProduto();
    TFrmCadConfrontante* cadastroConfrontante();
    QPushButton* botaoMapa() const { return mapa_; }

    void NovoProduto();
    void AlteraProduto();
    void ExcluiProduto();
    void NovoConfrontante();
    void AlteraConfrontante();
    void ExcluiConfrontante();
    // "Exibir": the web map centred on the property, in the system's browser.
    void ExibeMapa();

protected:
    Resultado gravaNoMotor() override;
    void aposConfirmar(qint64 id) override;
    void prepara() override;

private:
    void montaPaginas();
    QWidget* montaLista(QTableView*& grade, ModeloLista* modelo, const QString& prefixo,
                        const std::function<void()>& novo, const std::function<void()>& altera,
                        const std::function<void()>& exclui);
    QComboBox* escolha(const QString& campo, const QStringList& itens, int padrao);
    void carregaListas(qint64 idProduto = 0, qint64 idConfrontante = 0);
    void teclaDePagina(int tecla);
    qint64 idPropriedade() const;

    QTabWidget* paginas_ = nullptr;
    ModeloLista* produtos_;
    ModeloLista* confrontantes_;
    QTableView* gradeProdutos_ = nullptr;
    QTableView* gradeConfrontantes_ = nullptr;
    QPushButton* mapa_ = nullptr;
    QLineEdit* serie_ = nullptr;
    TFrmCadProdutoPropriedade* produto_ = nullptr;
    TFrmCadConfrontante* confrontante_ = nullptr;
};
