#pragma once

#include "JanelaEdicao.h"

#include <optional>

class CampoPesquisa;
class GradeFilhos;
class QLineEdit;
class QTabWidget;
class QWidget;
class TFrmCadItemNota;

// "Cadastro de notas fiscais": the note on three pages ("Nota fiscal", "Observações", "Endereço de
// entrega") and its items. Adding or changing an item saves the note first; a closed note opens read-only.
class TFrmCadNota : public JanelaEdicao {
    Q_OBJECT
public:
    explicit TFrmCadNota(QWidget* parent = nullptr);

    GradeFilhos* itens() const { return itens_; }
    TFrmCadItemNota* cadastroItem();
    QTabWidget* paginas() const { return paginas_; }
    CampoPesquisa* campoNatureza() const { return natureza_; }
    CampoPesquisa* campoRemetente() const { return remetente_; }
    CampoPesquisa* campoDestinatario() const { return destinatario_; }
    CampoPesquisa* campoFornecedor() const { return fornecedor_; }
    CampoPesquisa* campoVeiculo() const { return veiculo_; }
    CampoPesquisa* campoCondutor() const { return condutor_; }
    CampoPesquisa* campoCidade() const { return cidade_; }
    QLineEdit* campoValor() const { return valor_; }

    void AdicionarItem();
    void AlterarItem();
    void ExcluirItem();

protected:
    Resultado gravaNoMotor() override;
    void prepara() override;
    void done(int r) override;

private:
    QWidget* paginaNota();
    QWidget* paginaObservacoes();
    QWidget* paginaEndereco();
    bool editando() const;
    void escolheRemetente(qint64 idPropriedade, qint64 idPessoa);
    void cadastraRemetente();
    void escolheDestinatario(qint64 idPessoa);
    void escolheVeiculo(qint64 idVeiculo, qint64 idCondutor);
    // Backspace in the carrier, vehicle and driver fields: that key only goes back to 0.
    void limpa(const QString& campo, CampoPesquisa* p);
    void cadastra(const QString& campo, CampoPesquisa* p, const std::function<std::optional<qint64>()>& novo);
    void recarregaItens();
    void mostraTotal();
    void travaFechada(bool fechada);

    QTabWidget* paginas_;
    QWidget* dados_ = nullptr;
    QLineEdit* saida_ = nullptr;
    QLineEdit* valor_ = nullptr;
    CampoPesquisa* natureza_ = nullptr;
    CampoPesquisa* remetente_ = nullptr;
    CampoPesquisa* destinatario_ = nullptr;
    CampoPesquisa* fornecedor_ = nullptr;
    CampoPesquisa* veiculo_ = nullptr;
    CampoPesquisa* condutor_ = nullptr;
    CampoPesquisa* cidade_ = nullptr;
    GradeFilhos* itens_ = nullptr;
    TFrmCadItemNota* item_ = nullptr;
};
