/*
 * Dialog over a copy of one Creditos::Credito: the constructor fills date, description and value
 * from it, and confirma builds a new copy from the boxes and hands it to Creditos::grava. The kept
 * copy is replaced and the dialog accepted only when that save succeeds, so a caller reading
 * credito() after accept sees what was saved. With somenteLeitura the Confirma button is disabled.
 */
#include "TFrmCadCredito.h"

#include "CaixaData.h"
#include "Sessao.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TFrmCadCredito::TFrmCadCredito(const Creditos::Credito& credito, bool somenteLeitura, QWidget* pai)
    : QDialog(pai), credito_(credito) {
    setObjectName(QStringLiteral("FrmCadCredito"));
    setWindowTitle(QStringLiteral("Cadastro de créditos"));
    auto* f = new QFormLayout(this);
    data_ = new CaixaData(this);
    data_->setObjectName(QStringLiteral("data"));
    data_->setDate(credito.data);
    descricao_ = new QLineEdit(credito.descricao, this);
    descricao_->setObjectName(QStringLiteral("descricao"));
    descricao_->setMaxLength(100);
    // A zero value starts as an empty box instead of a formatted 0.
    valor_ = new QLineEdit(credito.valor.zero() ? QString() : credito.valor.formata(sessao().DecimaisMonetarios), this);
    valor_->setObjectName(QStringLiteral("valor"));
    f->addRow(QStringLiteral("Data:"), data_);
    f->addRow(QStringLiteral("Descrição:"), descricao_);
    f->addRow(QStringLiteral("Valor:"), valor_);
    auto* botoes = new QDialogButtonBox(this);
    confirma_ = botoes->addButton(QStringLiteral("Confirma"), QDialogButtonBox::AcceptRole);
    confirma_->setObjectName(QStringLiteral("Confirma"));
    confirma_->setEnabled(!somenteLeitura);
    botoes->addButton(QStringLiteral("Cancela"), QDialogButtonBox::RejectRole);
    f->addRow(botoes);
    connect(botoes, &QDialogButtonBox::accepted, this, &TFrmCadCredito::confirma);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(380, sizeHint().height());
}

void TFrmCadCredito::confirma() {
    Creditos::Credito c = credito_;
    c.data = data_->date();
    c.descricao = descricao_->text().trimmed();
    // Text that does not parse, an empty box included, becomes a default Dinheiro.
    c.valor = Dinheiro::doDigitado(valor_->text()).value_or(Dinheiro());
    // On a failed save the dialog stays open with the typed values and credito_ is left unchanged.
    if (!Creditos().grava(c))
        return;
    credito_ = c;
    accept();
}
