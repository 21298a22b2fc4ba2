#pragma once

#include "JanelaCadastro.h"

#include <functional>

class ModeloLista;
class QLineEdit;
class QTableView;
class QToolButton;
class TFrmLocReg;

// The user editor ("Cadastro de usuários"): name, login, password and the two rights lists, the access
// kinds still available and those granted. Passwords are kept as hashes and never shown: the password
// boxes of a user who already has one start blank, and left blank they keep it.
class TFrmCadUsuario : public JanelaCadastro {
    Q_OBJECT
public:
    explicit TFrmCadUsuario(QWidget* parent = nullptr);

    // Saves the user. From "Confirma", the only user of the module also receives every access kind.
    bool Gravar(bool deConfirma);

    // The rights buttons; each saves the user first.
    void AdicionaSelecionada();
    void AdicionaTodas();
    void RemoveSelecionada();
    void RemoveTodas();

    QLineEdit* campoSenha() const { return senha_; }
    QLineEdit* campoConfirmacao() const { return confirmacao_; }
    QTableView* gradeDisponiveis() const { return gradeDisponiveis_; }
    QTableView* gradePermitidas() const { return gradePermitidas_; }
    ModeloLista* disponiveis() const { return disponiveis_; }
    ModeloLista* permitidas() const { return permitidas_; }
    TFrmLocReg* localizador() const { return localizador_; }

protected:
    bool valida() override;
    bool validaUnicidade() override;
    QString notaAuditoria() const override;
    qint64 gravaRegistro() override;
    void aoExibir() override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void done(int r) override;

private:
    qint64 idUsuario() const;
    bool temSenhaGravada() const;
    void carregaListas();
    void posiciona(QTableView* grade, int linha);
    int linhaAtual(QTableView* grade) const;
    void concedeTudoAoPrimeiro();
    // Runs a change of the user's grants (errors go to the error log), then shows both lists again.
    void mudaDireitos(const std::function<void(qint64 usuario)>& mudanca);

    QLineEdit* senha_;
    QLineEdit* confirmacao_;
    ModeloLista* disponiveis_;
    ModeloLista* permitidas_;
    QTableView* gradeDisponiveis_;
    QTableView* gradePermitidas_;
    TFrmLocReg* localizador_;
    QString senhaNova_; // the password typed for this save, hashed when written
};
