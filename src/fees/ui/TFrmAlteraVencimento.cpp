#include "TFrmAlteraVencimento.h"

#include "Aparencia.h"
#include "Dialogos.h"
#include "MensalidadesEmLote.h"
#include "NavegacaoCampos.h"
#include "Sessao.h"
#include "Vencimentos.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFrmAlteraVencimento::TFrmAlteraVencimento(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmAlteraVencimento"));
    setWindowTitle(QStringLiteral("Alterar data de vencimento"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(Aparencia::cabecalho(QStringLiteral("Alterar data de vencimento..."), this));
    auto* f = new QFormLayout;
    f->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* navegacao = new NavegacaoCampos(this);
    const auto data = [&](const QString& nome, const QString& rotulo) {
        auto* d = new QDateEdit(this);
        d->setObjectName(nome);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        f->addRow(rotulo, d);
        navegacao->instala(d);
        return d;
    };
    atual_ = data(QStringLiteral("EdtVencimentoAtual"), QStringLiteral("Vencimento atual:"));
    novo_ = data(QStringLiteral("EdtNovoVencimento"), QStringLiteral("Novo vencimento:"));
    l->addLayout(f);
    auto* confirma = Aparencia::botao(QStringLiteral("Confirma"), QStyle::SP_DialogApplyButton, this);
    auto* cancela = Aparencia::botao(QStringLiteral("Cancela"), QStyle::SP_DialogCancelButton, this);
    confirma->setObjectName(QStringLiteral("Confirma"));
    cancela->setObjectName(QStringLiteral("Cancela"));
    auto* lb = new QHBoxLayout;
    lb->addStretch(1);
    lb->addWidget(confirma);
    lb->addWidget(cancela);
    l->addSpacing(6);
    l->addLayout(lb);
    connect(confirma, &QPushButton::clicked, this, &TFrmAlteraVencimento::Confirma);
    connect(cancela, &QPushButton::clicked, this, &TFrmAlteraVencimento::Cancela);
    resize(360, sizeHint().height());
}

QDate TFrmAlteraVencimento::atual() const {
    return atual_->date();
}

QDate TFrmAlteraVencimento::novo() const {
    return novo_->date();
}

bool TFrmAlteraVencimento::executa() {
    const QDate hoje = HojeNoServidor();
    atual_->setDate(hoje);
    novo_->setDate(hoje);
    atual_->setFocus();
    sessao().Cancelado = true;
    return exec() == QDialog::Accepted;
}

void TFrmAlteraVencimento::Confirma() {
    if (const auto f = MensalidadesEmLote::verificaNovoVencimento(atual(), novo())) {
        sessao().dialogos->informacao(f->mensagem);
        novo_->setFocus();
        return;
    }
    sessao().Cancelado = false;
    accept();
}

void TFrmAlteraVencimento::Cancela() {
    sessao().Cancelado = true;
    QDialog::reject();
}
