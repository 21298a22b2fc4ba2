#pragma once

#include <QHash>
#include <QLabel>
#include <QList>
#include <QMainWindow>

class QAction;
class QMenu;
class QTimer;

// The main window. It starts locked: only "Login [F1]" and the Esc key act until a user logs in.
// Every menu item and toolbar button asks for its right ("Form1", the item's component name) before
// opening its window; an item whose window is not part of this program stays hidden.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    void DesabilitaTudo();
    void HabilitaTudo();
    bool logado() const;

    QAction* acao(const QString& nome) const { return acoes_.value(nome); }
    QAction* botaoLogin() const { return login_; }
    QLabel* painel(int i) const { return paineis_.value(i); }
    QLabel* logo() const { return logo_; }
    QMenu* menuRelatorios() const { return relatorios_; }
    // "Ferramentas › Exportações › Exportar" and "… › Grupos › Exportar", filled by the export windows.
    QMenu* menuExportar() const { return exportar_; }
    QMenu* menuExportarGrupos() const { return exportarGrupos_; }
    // Component names of the menu items that check a right before opening.
    QStringList itensVerificados() const;

    // Opens the window of a menu item after its access check (refusal A or B as the item says).
    void abreItem(const QString& nome);
    void ToolButton1Click();
    void Timer1Timer();
    // Loads "logo.jpg" from the program folder and places it (centred; stretched when too wide).
    void posicionaLogo();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void criaMenus();
    void criaBarra();
    void criaAtalhos();
    void atualizaVisibilidade();

    QAction* login_ = nullptr;
    QAction* sair_ = nullptr;
    QHash<QString, QAction*> acoes_;     // menu items by component name
    QHash<QString, char> verificacao_;   // 'A', 'B' or 0 (no check)
    QList<QAction*> botoes_;             // toolbar buttons but login
    QList<QLabel*> paineis_;
    QMenu* relatorios_ = nullptr;
    QMenu* exportar_ = nullptr;
    QMenu* exportarGrupos_ = nullptr;
    QLabel* logo_ = nullptr;
    QTimer* relogio_ = nullptr;
    bool saindo_ = false;
};
