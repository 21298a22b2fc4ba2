/*
 * Edits the discount of a Pagamento held by reference, so the payment must outlive the dialog. The
 * total comes from baseDesconto and the starting discount from the payment's current totals. Every
 * change to the discount box reruns recalcula, which shows the base minus the typed discount and
 * the percentage that Pagamento computes. Confirma passes the typed amount to aplicaDesconto and
 * closes only when it is accepted.
 */
#include "TFrmCadDesconto.h"

#include "Pagamento.h"
#include "Sessao.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFrmCadDesconto::TFrmCadDesconto(Pagamento& pagamento, QWidget* pai) : QDialog(pai), pagamento_(pagamento) {
    setObjectName(QStringLiteral("FrmCadDesconto"));
    setWindowTitle(QStringLiteral("Desconto"));
    const int casas = sessao().DecimaisMonetarios;
    auto* f = new QFormLayout(this);
    valorTotal_ = new QLabel(pagamento.baseDesconto().formata(casas), this);
    valorTotal_->setObjectName(QStringLiteral("valorTotal"));
    desconto_ = new QLineEdit(pagamento.totais().descontos.formata(casas), this);
    desconto_->setObjectName(QStringLiteral("desconto"));
    aPagar_ = new QLabel(this);
    aPagar_->setObjectName(QStringLiteral("aPagar"));
    percentual_ = new QLabel(this);
    percentual_->setObjectName(QStringLiteral("percentual"));
    f->addRow(QStringLiteral("Valor total:"), valorTotal_);
    f->addRow(QStringLiteral("Desconto:"), desconto_);
    f->addRow(QStringLiteral("Total a pagar:"), aPagar_);
    f->addRow(QStringLiteral("%:"), percentual_);
    auto* botoes = new QDialogButtonBox(this);
    botoes->addButton(QStringLiteral("Confirma"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("Confirma"));
    botoes->addButton(QStringLiteral("Cancela"), QDialogButtonBox::RejectRole);
    f->addRow(botoes);
    connect(botoes, &QDialogButtonBox::accepted, this, &TFrmCadDesconto::confirma);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(desconto_, &QLineEdit::textChanged, this, &TFrmCadDesconto::recalcula);
    resize(320, sizeHint().height());
    // Run once here so both labels are filled before anything is typed.
    recalcula();
}

void TFrmCadDesconto::recalcula() {
    // Empty or unparsable text counts as no discount.
    const Dinheiro d = Dinheiro::doDigitado(desconto_->text()).value_or(Dinheiro());
    const Dinheiro resto = pagamento_.baseDesconto() - d;
    // A discount above the base shows zero to pay, never a negative amount: with a base of 100.00
    // and a discount of 120.00 the label reads 0.00.
    aPagar_->setText((resto < Dinheiro() ? Dinheiro() : resto).formata(sessao().DecimaisMonetarios));
    percentual_->setText(pagamento_.percentual(d));
}

void TFrmCadDesconto::confirma() {
    // When aplicaDesconto refuses, the dialog stays open.
    if (pagamento_.aplicaDesconto(Dinheiro::doDigitado(desconto_->text()).value_or(Dinheiro())))
        accept();
}
