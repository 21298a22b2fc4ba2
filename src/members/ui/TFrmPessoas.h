#pragma once

#include "CadastroPessoa.h"
#include "JanelaLista.h"

class QAction;
class TFrmCadPessoa;
class TFrmDependentes;
class TFrmPropriedades;

// The people list ("Pessoas (associados / não associados)"): associates and non-associates, filtered by
// the "Exibir" menu (kept in the settings file), inactive people in grey and deleted ones in red. The
// hub of a person's properties (F4), fees (F5), accounts (F6), dependents (F7), credits and status
// changes. Publishes the current person for the reports' SQL.
class TFrmPessoas : public JanelaLista {
    Q_OBJECT
public:
    explicit TFrmPessoas(QWidget* parent = nullptr);

    // The one people list of the program.
    static TFrmPessoas& instancia();

    TFrmCadPessoa* cadastro();
    TFrmPropriedades* janelaPropriedades();
    TFrmDependentes* janelaDependentes();

    // Rebuilds the list query from the "Exibir" menu.
    void Carregar() override;

    // Buttons and tools, each on the current row.
    void Inativa();
    void Restaura();
    void AbrePropriedades();
    void AbreMensalidades();
    void AbreContas();
    void AbreDependentes();
    void AbreCreditos();
    void AlteraValorPadrao();
    // The "Novo [F1]" flow for other windows (the dependent editor): the new person's id, or 0.
    qint64 NovaPessoa();

    QAction* exibeAssociados() const { return socios_; }
    QAction* exibeNaoAssociados() const { return naoSocios_; }
    QAction* exibeExcluidos() const { return excluidos_; }
    QAction* itemInativar() const { return inativar_; }
    QAction* itemRestaurar() const { return restaurar_; }
    QAction* itemCreditos() const { return creditos_; }
    QAction* itemValorPadrao() const { return valorPadrao_; }

protected:
    JanelaCadastro* criaEdicao() override;
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void filtroMudou();
    void atualizaFerramentas();
    QString nomeAtual() const;

    CadastroPessoa::Filtro filtro_;
    QAction* socios_;
    QAction* naoSocios_;
    QAction* excluidos_;
    QAction* inativar_;
    QAction* restaurar_;
    QAction* creditos_;
    QAction* valorPadrao_;
    TFrmPropriedades* propriedades_ = nullptr;
    TFrmDependentes* dependentes_ = nullptr;
};
