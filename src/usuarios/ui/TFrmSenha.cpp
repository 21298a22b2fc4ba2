/*
 * The login dialog checks login and password through `Login` and counts wrong attempts per
 * showing; the third ends the session through `dm().desconecta()` and `sessao().encerra`. The date
 * box always shows today from the session clock: a change the user makes is announced and
 * reverted, and `preparando_` keeps the program's own `setDate` calls from triggering that revert.
 * The event filter on the password box shows the Caps Lock warning and sends Up back to the login.
 * The session user is set only after the credentials match, and it is undone if
 * `Login::podeEntrarAgora` refuses.
 */
#include "TFrmSenha.h"

#include "Aparencia.h"
#include "Auditoria.h"
#include "Dialogos.h"
#include "Funcoes.h"
#include "Login.h"
#include "NavegacaoCampos.h"
#include "Sessao.h"
#include "TDM.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmSenha& TFrmSenha::instancia() {
    static TFrmSenha* janela = new TFrmSenha();
    return *janela;
}

TFrmSenha::TFrmSenha(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmSenha"));
    setWindowTitle(QStringLiteral("Autenticação"));
    setModal(true);

    login_ = new QLineEdit(this);
    login_->setObjectName(QStringLiteral("EdtUsuario"));
    login_->setMaxLength(20);
    senha_ = new QLineEdit(this);
    senha_->setObjectName(QStringLiteral("EdtSenha"));
    senha_->setMaxLength(20);
    senha_->setEchoMode(QLineEdit::Password);
    // Lets `eventFilter` see each key typed in the password before the box handles it.
    senha_->installEventFilter(this);
    data_ = new QDateEdit(this);
    data_->setObjectName(QStringLiteral("DtpData"));
    data_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    data_->setCalendarPopup(true);
    aviso_ = new QLabel(this);
    aviso_->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold"));
    aviso_->hide();

    auto* credenciais = new QFormLayout;
    credenciais->addRow(QStringLiteral("Usuário:"), login_);
    credenciais->addRow(QStringLiteral("Senha:"), senha_);

    auto* grupoData = new QGroupBox(QStringLiteral("Confirmação de data"), this);
    auto* formData = new QFormLayout(grupoData);
    formData->addRow(QStringLiteral("Data atual:"), data_);

    auto* confirma = Aparencia::botao(QStringLiteral("Confirma"), QStyle::SP_DialogOkButton, this);
    confirma->setObjectName(QStringLiteral("BtnConfirma"));
    auto* cancela = Aparencia::botao(QStringLiteral("Cancela"), QStyle::SP_DialogCancelButton, this);
    cancela->setObjectName(QStringLiteral("BtnCancela"));
    connect(confirma, &QPushButton::clicked, this, &TFrmSenha::Confirma);
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(confirma);
    botoes->addWidget(cancela);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Aparencia::cabecalho(QStringLiteral("Autenticação do usuário..."), this));
    layout->addLayout(credenciais);
    layout->addWidget(grupoData);
    layout->addWidget(aviso_);
    layout->addLayout(botoes);

    auto* navegacao = new NavegacaoCampos(this);
    navegacao->instala(login_);
    navegacao->instala(data_);
    // Enter in the password confirms; Up goes back to the login.
    connect(senha_, &QLineEdit::returnPressed, this, &TFrmSenha::Confirma);
    connect(data_, &QDateEdit::dateChanged, this, &TFrmSenha::dataAlterada);
    setMinimumWidth(340);
}

void TFrmSenha::showEvent(QShowEvent* e) {
    // `falhas_` restarts here, so each showing allows three attempts; the flag stays true while
    // `setDate` fires `dateChanged`.
    preparando_ = true;
    falhas_ = 0;
    data_->setDate(sessao().relogio.hoje());
    login_->clear();
    senha_->clear();
    aviso_->hide();
    preparando_ = false;
    login_->setFocus();
    QDialog::showEvent(e);
}

bool TFrmSenha::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == senha_ && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Capital letters typed without Shift mean Caps Lock is on.
        const QString t = k->text();
        // Only a single letter updates the warning; digits, symbols and keys such as arrows leave
        // it as it was.
        if (t.size() == 1 && t[0].isLetter()) {
            const bool shift = k->modifiers() & Qt::ShiftModifier;
            // For example, "A" without Shift gives true != false, so the warning shows; "a" with
            // Shift also shows it; "A" with Shift hides it.
            const bool capsLock = t[0].isUpper() != shift;
            aviso_->setText(QStringLiteral("ATENÇÃO: CAPS LOOK está ligado..."));
            aviso_->setVisible(capsLock);
        }
        // Returning true consumes the key, so the password box never receives it.
        if (k->key() == Qt::Key_Up) {
            login_->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(alvo, evento);
}

// Any date the user picks is replaced by today after a notice; only the program's own resets, done
// with `preparando_` set, pass silently.
void TFrmSenha::dataAlterada() {
    if (preparando_)
        return;
    const QDate nova = data_->date();
    // The system clock belongs to the operating system here: the program does not change it.
    sessao().dialogos->informacao(QStringLiteral("A data do computador não pode ser alterada por este sistema. "
                                                 "Ajuste-a nas configurações do sistema operacional."));
    // Without the flag, this `setDate` would emit `dateChanged` and re-enter this method, showing
    // the notice again.
    preparando_ = true;
    data_->setDate(sessao().relogio.hoje());
    preparando_ = false;
    Q_UNUSED(nova);
}

void TFrmSenha::Confirma() {
    Sessao& s = sessao();
    Dialogos& d = *s.dialogos;
    const QString login = login_->text();
    if (login.trimmed().isEmpty()) {
        d.informacao(QStringLiteral("Determine o nome do usuário!"));
        login_->setFocus();
        return;
    }
    if (senha_->text().isEmpty()) {
        d.informacao(QStringLiteral("Determine a senha do usuário!"));
        senha_->setFocus();
        return;
    }
    const qint64 id = Login::confereCredenciais(login, senha_->text());
    // The first and second failures keep the window open with the password selected for retyping.
    // The third shows an error, disconnects, rejects, and calls `encerra(1)` when a handler is
    // set.
    if (id <= 0) {
        ++falhas_;
        if (falhas_ < 3) {
            d.informacao(QStringLiteral("Senha inválida! Talvez o \"CAPS LOCK\" esteja ligado!"));
            senha_->setFocus();
            senha_->selectAll();
            return;
        }
        d.erro(QStringLiteral("Você não tem acesso a este sistema!"));
        dm().desconecta();
        reject();
        if (s.encerra)
            s.encerra(1);
        return;
    }
    // The session user is set before `podeEntrarAgora` is asked. On a refusal it is cleared again
    // and the window stays open, and the refusal does not count in `falhas_`.
    s.IdUsuarioLogado = id;
    s.UsuarioLogado = login;
    QString recusa;
    if (!Login::podeEntrarAgora(id, &recusa)) {
        d.informacao(recusa);
        s.IdUsuarioLogado = 0;
        s.UsuarioLogado.clear();
        return;
    }
    // After-login work runs only for an accepted entry and before `accept`, so `executa` returns
    // after it is done.
    Login::conclui(id, login);
    accept();
}

bool TFrmSenha::executa() {
    return exec() == QDialog::Accepted;
}
