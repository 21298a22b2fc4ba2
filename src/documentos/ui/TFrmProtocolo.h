#pragma once

#include "JanelaLista.h"
#include "Protocolos.h"

class CaixaData;
class CampoPesquisa;
class QAction;
class QTabWidget;
class TFrmCadProtocolo;

// "Protocolos": the protocol book, newest first, by the "Exibir" ticks (at least one always on) and, with
// "Filtrar [F4]", by date or by person. "Ativar" / "Inativar" switch the current protocol. Publishes the
// current protocol for the reports ("<IDPROTOCOLO>").
class TFrmProtocolo : public JanelaLista {
    Q_OBJECT
public:
    explicit TFrmProtocolo(QWidget* parent = nullptr);
    static TFrmProtocolo& instancia();

    TFrmCadProtocolo* cadastro();
    QAction* itemAtivos() const { return ativos_; }
    QAction* itemInativos() const { return inativos_; }
    QAction* itemAtivar() const { return ativar_; }
    QTabWidget* barraFiltro() const { return barraFiltro_; }
    CaixaData* dataFiltro() const { return dataFiltro_; }
    CampoPesquisa* pessoaFiltro() const { return pessoaFiltro_; }
    const FiltroProtocolo& filtro() const { return filtro_; }

    void Carregar() override;
    void Novo() override;
    void Alterar() override;
    void Filtrar();
    void AtivarInativar();

protected:
    JanelaCadastro* criaEdicao() override;
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void publica(qint64 id);
    void mudaTique(QAction* tique);
    void ligaFiltro(bool ligado);
    void escolhePessoa(qint64 id);
    void abreEditor(qint64 id);

    FiltroProtocolo filtro_;
    QTabWidget* barraFiltro_;
    CaixaData* dataFiltro_;
    CampoPesquisa* pessoaFiltro_;
    QAction* ativos_;
    QAction* inativos_;
    QAction* ativar_;
    QAction* ativarPopup_;
    bool exibindo_ = false;
};
