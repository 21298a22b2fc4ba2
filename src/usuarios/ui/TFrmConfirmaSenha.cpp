/*
 * A modal password prompt shown before an operation, built once and reused. Each showing fills the
 * user box with the session user, resets `IdUsuarioConfirmado` to that user and clears the
 * password. `Confirma` checks the typed login and password through `Login`. `executa` sets
 * `sessao().Cancelado` before `exec`, and only a successful `Confirma` clears it, so the result
 * depends on that flag rather than on the return of `exec`.
 */
#include "TFrmConfirmaSenha.h"

#include "Aparencia.h"
#include "Dialogos.h"
#include "Login.h"
#include "NavegacaoCampos.h"
#include "Sessao.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Created on the first call and never given a parent or deleted, so every later call gets the same
// window and fields.
TFrmConfirmaSenha& TFrmConfirmaSenha::instancia() {
    static TFrmConfirmaSenha* janela = new TFrmConfirmaSenha();
    return *janela;
}

TFrmConfirmaSenha::TFrmConfirmaSenha(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmConfirmaSenha"));
    setWindowTitle(QStringLiteral("Confirmar senha"));
    setModal(true);
    usuario_ = new QLineEdit(this);
    usuario_->setObjectName(QStringLiteral("EdtUsuario"));
    usuario_->setMaxLength(20);
    usuario_->setFocusPolicy(Qt::ClickFocus);  // Tab skips it; it can still be changed with the mouse
    senha_ = new QLineEdit(this);
    senha_->setObjectName(QStringLiteral("EdtSenha"));
    senha_->setMaxLength(20);
    senha_->setEchoMode(QLineEdit::Password);

    auto* texto = new QLabel(QStringLiteral("É necessário a confirmação da senha de usuário para efetivar a operação..."), this);
    texto->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Usuário:"), usuario_);
    form->addRow(QStringLiteral("Senha:"), senha_);

    auto* confirma = Aparencia::botao(QStringLiteral("Confirma"), QStyle::SP_DialogOkButton, this);
    confirma->setObjectName(QStringLiteral("BtnConfirma"));
    auto* cancela = Aparencia::botao(QStringLiteral("Cancela"), QStyle::SP_DialogCancelButton, this);
    cancela->setObjectName(QStringLiteral("BtnCancela"));
    connect(confirma, &QPushButton::clicked, this, &TFrmConfirmaSenha::Confirma);
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the password box confirms, just like the button.
    connect(senha_, &QLineEdit::returnPressed, this, &TFrmConfirmaSenha::Confirma);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(confirma);
    botoes->addWidget(cancela);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(texto);
    layout->addLayout(form);
    layout->addLayout(botoes);
    auto* navegacao = new NavegacaoCampos(this);
    navegacao->instala(usuario_);
    setMinimumWidth(360);
}

// Runs on every showing, so a confirmation made earlier by another user does not carry into the
// next operation.
void TFrmConfirmaSenha::showEvent(QShowEvent* e) {
    usuario_->setText(sessao().UsuarioLogado);
    IdUsuarioConfirmado = sessao().IdUsuarioLogado;
    senha_->clear();
    senha_->setFocus();
    QDialog::showEvent(e);
}

void TFrmConfirmaSenha::Confirma() {
    Dialogos& d = *sessao().dialogos;
    if (senha_->text().isEmpty()) {
        d.informacao(QStringLiteral("Informe a senha do usuário!"));
        senha_->setFocus();
        return;
    }
    // A positive id means the pair matched. It becomes `IdUsuarioConfirmado` and may belong to a
    // user other than the session one if the user box was changed.
    const qint64 id = Login::confereCredenciais(usuario_->text(), senha_->text());
    if (id <= 0) {
        d.informacao(QStringLiteral("A senha do usuário não confere!"));
        senha_->setFocus();
        return;
    }
    IdUsuarioConfirmado = id;
    sessao().Cancelado = false;
    accept();
}

// Cancela, Escape and closing the window all leave `Cancelado` true, so only an accepted
// `Confirma` returns true.
bool TFrmConfirmaSenha::executa() {
    sessao().Cancelado = true;
    exec();
    return !sessao().Cancelado;
}
