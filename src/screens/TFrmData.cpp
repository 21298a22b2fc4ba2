/*
 * A dialog asking for one date. NavegacaoCampos lets Enter move from the date to Confirma and
 * press it. Confirma checks the date and writes it to the session before accepting. Cancela is
 * also reached through reject on Esc or closing, and it flags the session as cancelled.
 */
#include "TFrmData.h"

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

TFrmData::TFrmData(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmData"));
    setWindowTitle(QStringLiteral("Data"));
    data_ = new CaixaData(this);
    data_->setObjectName(QStringLiteral("DateEdit1"));
    const Aparencia::BotoesConfirma botoes = Aparencia::botoesConfirma(this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Data:"), data_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Aparencia::cabecalho(QStringLiteral("Informe a data..."), this));
    l->addLayout(form);
    l->addStretch(1);
    l->addLayout(botoes.linha);
    // Fixed at the layout's own size, widened to at least 300 pixels.
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));

    auto* nav = new NavegacaoCampos(this);
    nav->instala(data_);
    nav->defineConfirma(botoes.confirma);
    connect(botoes.confirma, &QPushButton::clicked, this, &TFrmData::Confirma);
    connect(botoes.cancela, &QPushButton::clicked, this, &TFrmData::Cancela);
}

QDate TFrmData::data() const {
    return data_->date();
}

void TFrmData::defineData(const QDate& d) {
    data_->setDate(d);
}

void TFrmData::Confirma() {
    // An invalid date keeps the dialog open and puts focus back in the box.
    if (!data_->date().isValid()) {
        sessao().dialogos->informacao(QStringLiteral("Data inválida!"));
        data_->setFocus();
        return;
    }
    Sessao& s = sessao();
    s.DataInformada = true;
    s.DataEscolhida = data_->date();
    s.Cancelado = false;
    accept();
}

void TFrmData::Cancela() {
    sessao().Cancelado = true;
    // Calls the base reject directly, since the overridden reject calls Cancela.
    QDialog::reject();
}
