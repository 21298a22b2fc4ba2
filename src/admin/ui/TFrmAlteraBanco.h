#pragma once

#include "AlteracaoBanco.h"
#include "ScriptAlteracao.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

// "Alterações do banco de dados...": a package's upgrade script waits, as its priority line says, until
// the other workstations have left (or the operator forces them out), then runs block by block. While it
// waits or runs the window cannot be closed from its border; it closes itself afterwards.
class TFrmAlteraBanco : public QDialog {
    Q_OBJECT

public:
    // `nome` is the script's name as the package carried it.
    TFrmAlteraBanco(const ScriptAlteracao& script, const QString& nome, QWidget* pai = nullptr);

    // Extracts the script of a package, shows the window modally and, once the script has run (or
    // another workstation ran it), deletes the package and its signature. A package without the maker's
    // valid signature beside it ("x.sig" for "x.zip"), or that cannot be opened, stays where it is and
    // nothing runs. True when the script ran here or had already run.
    static bool executaPacote(const QString& pacote);

    // One look at who is connected; runs the script when the rule allows. Public for tests.
    void verifica();
    void AlteraBanco();
    void DesconectarUsuarios();

    bool esperando() const;
    bool concluido() const { return concluido_; }
    // The script was run to its end here, or found already run elsewhere.
    bool rodou() const { return rodou_; }
    const AlteracaoBanco::Resultado& resultado() const { return resultado_; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void relata();

    ScriptAlteracao script_;
    QString nome_;
    QPlainTextEdit* linhas_;
    QListWidget* usuarios_;
    QCheckBox* aguardar_;
    QPushButton* desconectar_;
    QProgressBar* barra_;
    QLabel* rotulo_;
    QTimer* relogio_;
    bool iniciado_ = false;
    bool executando_ = false;
    bool concluido_ = false;
    bool rodou_ = false;
    AlteracaoBanco::Resultado resultado_;
};
