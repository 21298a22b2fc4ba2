#pragma once

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;

// The login window ("Autenticação"). Three wrong passwords in one showing end the program.
class TFrmSenha : public QDialog {
    Q_OBJECT
public:
    static TFrmSenha& instancia();

    // Shows the window; true when a user logged in (session user set, after-login work done).
    bool executa();

    QLineEdit* campoLogin() const { return login_; }
    QLineEdit* campoSenha() const { return senha_; }
    QDateEdit* campoData() const { return data_; }
    int falhas() const { return falhas_; }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void showEvent(QShowEvent* e) override;

private:
    explicit TFrmSenha(QWidget* parent = nullptr);
    void Confirma();
    void dataAlterada();

    QLineEdit* login_;
    QLineEdit* senha_;
    QDateEdit* data_;
    QLabel* aviso_;
    int falhas_ = 0;
    bool preparando_ = false;
};
