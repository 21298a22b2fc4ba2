#pragma once

#include <QDialog>

class QLineEdit;

// Asks for a password again before a sensitive operation; another user of the module may answer.
class TFrmConfirmaSenha : public QDialog {
    Q_OBJECT
public:
    static TFrmConfirmaSenha& instancia();

    // Shows the window; true when confirmed. `IdUsuarioConfirmado` then holds who confirmed.
    bool executa();
    qint64 IdUsuarioConfirmado = 0;

    QLineEdit* campoUsuario() const { return usuario_; }
    QLineEdit* campoSenha() const { return senha_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    explicit TFrmConfirmaSenha(QWidget* parent = nullptr);
    void Confirma();

    QLineEdit* usuario_;
    QLineEdit* senha_;
};
