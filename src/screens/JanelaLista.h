#pragma once

#include "DescricaoLista.h"

#include <QDialog>
#include <QStyle>
#include <functional>

class Erro;
class JanelaCadastro;
class ModeloLista;
class QAction;
class QMenu;
class QMenuBar;
class QTableView;
class QToolBar;
class TFrmLocReg;

// The list window of a register ("TFrm..." + plural): toolbar "Novo [F1]", "Alterar [F2]",
// "Excluir [F3]", the register's own buttons from F4, "Sair [ESC]"; the menus "Cadastro" (same handlers,
// same rights) and "Relatórios"; the grid over the list query with the locator, sorting by title and
// the current row published to the session's context. A register gives its description and its edit
// window; everything else is common.
class JanelaLista : public QDialog {
    Q_OBJECT
public:
    explicit JanelaLista(const DescricaoLista& descricao, QWidget* parent = nullptr);
    ~JanelaLista() override;

    DescricaoLista& descricao() { return descricao_; }
    ModeloLista* modelo() const { return modelo_; }
    QTableView* grade() const { return grade_; }
    QToolBar* barra() const { return barra_; }
    QMenu* menuCadastro() const { return menuCadastro_; }
    QMenu* menuRelatorios() const { return menuRelatorios_; }
    TFrmLocReg* localizador() const { return localizador_; }
    // An action of the window by name: a toolbar button ("ToolButton1"...) or a menu item.
    QAction* acao(const QString& controle) const;

    // The list's current row and its id (0 when the list is empty).
    int linhaAtual() const;
    qint64 idAtual() const;

    // (Re)opens the list query. Registers with filters override it to rebuild the query first.
    virtual void Carregar();
    // Runs the list query again and places the grid on the row `id` (the first row when it is gone).
    void atualizaEPosiciona(qint64 id);
    // Runs the list query again and stays on the row `id`, or on the same line when the row left the list.
    void reexibe(qint64 id);
    void posiciona(int linha);

    // "Novo [F1]", "Alterar [F2]", "Excluir [F3]": the toolbar, the keys, the "Cadastro" menu and the
    // double-click reach these; a register with a flow of its own overrides them.
    virtual void Novo();
    virtual void Alterar();
    virtual void Excluir();
    // "Exportar planilha [Ctrl+E]" (menu "Cadastro" and the grid's pop-up menu): every row of the list,
    // as the grid shows them, to an XLSX or CSV file that the user names.
    void exportaPlanilha();
    // "Sair [ESC]": closes the record locator when it is showing, otherwise the window.
    void reject() override;

protected:
    // The register's edit window, made once. The default makes none (a list without editing).
    virtual JanelaCadastro* criaEdicao() { return nullptr; }
    JanelaCadastro* edicao();
    // A menu of the register's own on the menu bar, before "Relatórios".
    QMenu* adicionaMenu(const QString& titulo, const QString& nome);
    // `VerificaAcesso` of a toolbar control with this window's name; shows the refusal.
    bool verifica(const QString& controle);
    // Texts of the deletion of the row `linha`; registers with other texts override them.
    virtual QString perguntaExclusao(int linha) const;
    virtual QString auditoriaExclusao(int linha) const;
    // Deletes the row (inside one transaction with its audit row).
    virtual void excluiRegistro(qint64 id, int linha);
    // An engine's change of the current row (deleting, deactivating...) behind the right of `controle`:
    // `muda` gets the row's id and says whether it changed anything; then the list shows it again
    // (`reexibe`). A database failure is logged and shown.
    void mudaLinhaAtual(const QString& controle, const std::function<bool(qint64)>& muda);

    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    QAction* botao(const QString& legenda, const QString& nome, const QKeySequence& tecla,
                   QStyle::StandardPixmap icone, std::function<void()> acao);
    void ajustaLargura();
    void linhaMudou();
    void tituloClicado(int coluna);
    void abreLocalizador(const QString& texto);
    QString nomeDaLinha(int linha) const;
    // Logs a database failure of a handler and shows it.
    void registraErro(const Erro& e);

    DescricaoLista descricao_;
    ModeloLista* modelo_;
    QTableView* grade_;
    QToolBar* barra_;
    QMenuBar* menus_;
    QMenu* menuCadastro_;
    QMenu* menuRelatorios_;
    TFrmLocReg* localizador_;
    JanelaCadastro* edicao_ = nullptr;
};
