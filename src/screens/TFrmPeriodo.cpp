#include "TFrmPeriodo.h"

#include "Aparencia.h"
#include "Dialogos.h"
#include "Funcoes.h"
#include "NavegacaoCampos.h"
#include "Sessao.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QDateEdit* caixaData(QWidget* pai, const QString& nome) {
    auto* d = new QDateEdit(pai);
    d->setObjectName(nome);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    d->setMinimumWidth(130);
    return d;
}
} // namespace

TFrmPeriodo::TFrmPeriodo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmPeriodo"));
    setWindowTitle(QStringLiteral("Período"));
    inicial_ = caixaData(this, QStringLiteral("DateEdit1"));
    fim_ = caixaData(this, QStringLiteral("DateEdit2"));
    auto* confirma = Aparencia::botao(QStringLiteral("Confirma"), QStyle::SP_DialogApplyButton, this);
    auto* cancela = Aparencia::botao(QStringLiteral("Cancela"), QStyle::SP_DialogCancelButton, this);
    confirma->setObjectName(QStringLiteral("Confirma"));
    cancela->setObjectName(QStringLiteral("Cancela"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Período inicial:"), inicial_);
    form->addRow(QStringLiteral("Período final:"), fim_);
    auto* lb = new QHBoxLayout;
    lb->addStretch(1);
    lb->addWidget(confirma);
    lb->addWidget(cancela);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Aparencia::cabecalho(QStringLiteral("Informe o período..."), this));
    l->addLayout(form);
    l->addStretch(1);
    l->addLayout(lb);
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));

    auto* nav = new NavegacaoCampos(this);
    nav->instala(inicial_);
    nav->instala(fim_);
    connect(confirma, &QPushButton::clicked, this, &TFrmPeriodo::Confirma);
    connect(cancela, &QPushButton::clicked, this, &TFrmPeriodo::Cancela);
}

void TFrmPeriodo::definePeriodo(const QDate& inicio, const QDate& fim) {
    inicial_->setDate(inicio);
    fim_->setDate(fim);
}

void TFrmPeriodo::Confirma() {
    if (!DataValida(inicial_->text())) {
        sessao().dialogos->informacao(QStringLiteral("Data inicial inválida!"));
        inicial_->setFocus();
        return;
    }
    if (fim_->isEnabled() && !DataValida(fim_->text())) {
        sessao().dialogos->informacao(QStringLiteral("Data final inválida!"));
        fim_->setFocus();
        return;
    }
    sessao().Cancelado = false;
    accept();
}

void TFrmPeriodo::Cancela() {
    sessao().Cancelado = true;
    QDialog::reject();
}

void TFrmPeriodo::done(int r) {
    QDialog::done(r);
    fim_->setEnabled(true);
}
