#include "TForm1.h"

#include "Auditoria.h"
#include "Dialogos.h"
#include "Funcoes.h"
#include "Sessao.h"

#include <QCloseEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    const Sessao& s = sessao();
    setWindowTitle(s.modulo.toUpper() + QStringLiteral(" [") + s.VersaoSistema + QLatin1Char(']'));

    auto* barra = addToolBar(QStringLiteral("Principal"));
    barra->setObjectName(QStringLiteral("ToolBar1"));
    barra->setMovable(false);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    login_ = barra->addAction(QStringLiteral("Login [F1]"), this, &TForm1::ToolButton1Click);
    login_->setObjectName(QStringLiteral("ToolButton1"));
    login_->setToolTip(QStringLiteral("Logar no sistema"));
    login_->setShortcut(Qt::Key_F1);
    sair_ = barra->addAction(QStringLiteral("Sair [ESC]"), this, &QWidget::close);
    sair_->setToolTip(QStringLiteral("Sair do sistema"));
    sair_->setShortcut(Qt::Key_Escape);

    for (int i = 0; i < 7; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Painel%1").arg(i));
        l->setContentsMargins(6, 0, 12, 0);
        statusBar()->addWidget(l, i == 6 ? 1 : 0);
        paineis_ << l;
    }
    paineis_[0]->setText(QStringLiteral("Terminal: ") + s.Terminal);
    paineis_[1]->setText(QStringLiteral("Servidor: ") + s.config.Servidor);
    Timer1Timer();
    relogio_ = new QTimer(this);
    relogio_->setInterval(15000);
    connect(relogio_, &QTimer::timeout, this, &TForm1::Timer1Timer);
    relogio_->start();

    DesabilitaTudo();
    resize(1024, 700);
}

void TForm1::Timer1Timer() {
    const QDateTime agora = sessao().relogio.agora();
    paineis_[3]->setText(DataPorExtenso(agora.date()));
    paineis_[4]->setText(FormataDataHora(QStringLiteral("hh:nn"), agora));
}

bool TForm1::logado() const {
    return login_->text() == QLatin1String("Logoff [F1]");
}

void TForm1::DesabilitaTudo() {
    for (QAction* a : demais_)
        a->setEnabled(false);
    login_->setEnabled(true);
}

void TForm1::HabilitaTudo() {
    for (QAction* a : demais_)
        a->setEnabled(true);
}

void TForm1::ToolButton1Click() {
    // Login and user administration arrive with the users module.
}

void TForm1::closeEvent(QCloseEvent* e) {
    if (!login_->isEnabled()) {
        e->ignore();
        return;
    }
    Sessao& s = sessao();
    if (!s.dialogos->pergunta(QStringLiteral("Confirma a saida do sistema?"))) {
        e->ignore();
        return;
    }
    GravaAcesso(QStringLiteral("Abandonou o sistema."));
    e->accept();
}
