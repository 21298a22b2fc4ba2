#pragma once

#include <QDialog>
#include <functional>

class AbaCriacao;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class Registro;

// The report designer ("Relatório: " + title), modal on one stored report: "Relatório" holds the header
// row in edit mode (written when the tab is left and on "Confirma"), "Fonte de dados" the query builder,
// "Criação" the layout. Everything done on the last two is stored at once, command by command, so
// "Cancela" discards only header changes not written yet.
class TFrmCadRelatorio : public QDialog {
    Q_OBJECT
public:
    TFrmCadRelatorio(qint64 idRelatorio, QWidget* pai = nullptr);
    ~TFrmCadRelatorio() override;

    // The query builder's tab; unset: a plain page.
    static inline std::function<QWidget*(qint64 idRelatorio, QWidget* pai)> criaFonteDados;
    // The editors of a sub-report's query and of its link fields (properties 35, 42, 57).
    static inline std::function<bool(qint64 idRelatorio, qint64 idObjeto, int propriedade, QWidget* pai)> editaConsulta;

    // Installs the designer as the catalogue's "Novo"/"Alterar" window, with the query builder's tab
    // and the sub-report query and link-field editors.
    static void instala();

    QTabWidget* abas() const { return abas_; }
    QLineEdit* titulo() const { return titulo_; }
    QComboBox* menu() const { return menu_; }
    QComboBox* submenu() const { return submenu_; }
    QCheckBox* cabecalho() const { return cabecalho_; }
    AbaCriacao* criacao() const { return criacao_; }

    void Confirma();
    void Anterior();
    void Proximo();
    void reject() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // Checks the title and writes the header row; false (with the message, back on "Relatório") when
    // the title is blank or another report has the same title, menu and sub-menu.
    bool gravaCabecalho();
    // Asks about an unsaved query on "Fonte de dados"; false keeps the user there.
    bool podeSairDaFonte();
    void trocouAba(int aba);
    void atualizaTitulo();
    void encheSubmenus();

    qint64 id_;
    Registro* registro_;
    QTabWidget* abas_ = nullptr;
    QLineEdit* titulo_ = nullptr;
    QComboBox* menu_ = nullptr;
    QComboBox* submenu_ = nullptr;
    QCheckBox* cabecalho_ = nullptr;
    AbaCriacao* criacao_ = nullptr;
    int abaAtual_ = 0;
    bool trocando_ = false;
};
