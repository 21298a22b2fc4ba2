/*
 * Two-date prompt. Confirma checks the dates, sets the session's Cancelado flag and accepts;
 * Cancela and Escape, through reject(), set Cancelado and reject. NavegacaoCampos moves the focus
 * between the two boxes and on to the confirm button.
 */
#include "TFrmPeriodo.h"

#include "Aparencia.h"
#include "CaixaData.h"
#include "Dialogos.h"
#include "NavegacaoCampos.h"
#include "Sessao.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmPeriodo::TFrmPeriodo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmPeriodo"));
    setWindowTitle(QStringLiteral("Período"));
    inicial_ = new CaixaData(this);
    inicial_->setObjectName(QStringLiteral("DateEdit1"));
    fim_ = new CaixaData(this);
    fim_->setObjectName(QStringLiteral("DateEdit2"));
    const Aparencia::BotoesConfirma botoes = Aparencia::botoesConfirma(this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Período inicial:"), inicial_);
    form->addRow(QStringLiteral("Período final:"), fim_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Aparencia::cabecalho(QStringLiteral("Informe o período..."), this));
    l->addLayout(form);
    l->addStretch(1);
    l->addLayout(botoes.linha);
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));

    auto* nav = new NavegacaoCampos(this);
    nav->instala(inicial_);
    nav->instala(fim_);
    nav->defineConfirma(botoes.confirma);
    connect(botoes.confirma, &QPushButton::clicked, this, &TFrmPeriodo::Confirma);
    connect(botoes.cancela, &QPushButton::clicked, this, &TFrmPeriodo::Cancela);
}

void TFrmPeriodo::definePeriodo(const QDate& inicio, const QDate& fim) {
    inicial_->setDate(inicio);
    fim_->setDate(fim);
}

void TFrmPeriodo::Confirma() {
    // The start date must always be valid. The end date is checked only while its box is enabled.
    if (!inicial_->date().isValid()) {
        sessao().dialogos->informacao(QStringLiteral("Data inicial inválida!"));
        inicial_->setFocus();
        return;
    }
    if (fim_->isEnabled() && !fim_->date().isValid()) {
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

// The end box is re-enabled after closing, so the next caller gets both boxes unless it disables
// the end box again.
void TFrmPeriodo::done(int r) {
    QDialog::done(r);
    fim_->setEnabled(true);
}
