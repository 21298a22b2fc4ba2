/*
 * Edits one value of a LancamentoCaixa held in memory; an index outside its values means a new
 * value. Payment kinds come from tipo_pagamento, and each combo item carries the kind's id and
 * whether it asks for a number and a date. tipoMudou shows or hides those two fields from that
 * data. confirma builds the value, lets the movement check it and only then stores it and accepts.
 */
#include "TFrmCadValCaixa.h"

#include "CaixaData.h"
#include "Sql.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFrmCadValCaixa::TFrmCadValCaixa(LancamentoCaixa& lancamento, int indice, QWidget* pai)
    : QDialog(pai), lancamento_(lancamento), indice_(indice) {
    setObjectName(QStringLiteral("FrmCadValCaixa"));
    setWindowTitle(QStringLiteral("Valor lançado no caixa"));
    auto* f = new QFormLayout(this);
    tipo_ = new QComboBox(this);
    tipo_->setObjectName(QStringLiteral("tipopagamento"));
    // Takes kinds with idtipo 0 together with those of this movement's own type, leaving out id 0
    // and below.
    QSqlQuery q = Sql::executa(QStringLiteral("select id, descricao, numero, data from tipo_pagamento where id>0 and idtipo in (0, ?) "
                                              "order by id"),
                               {lancamento.idtipo});
    while (q.next())
        tipo_->addItem(Sql::texto(q.value(1)), QVariantList{q.value(0), q.value(2), q.value(3)});
    valor_ = new QLineEdit(this);
    valor_->setObjectName(QStringLiteral("valor"));
    numero_ = new QLineEdit(this);
    numero_->setMaxLength(30);
    data_ = new CaixaData(this);
    rotuloNumero_ = new QLabel(QStringLiteral("Número:"), this);
    rotuloData_ = new QLabel(QStringLiteral("Data:"), this);
    f->addRow(QStringLiteral("Tipo de pagamento:"), tipo_);
    f->addRow(QStringLiteral("Valor:"), valor_);
    f->addRow(rotuloNumero_, numero_);
    f->addRow(rotuloData_, data_);
    auto* botoes = new QDialogButtonBox(this);
    botoes->addButton(QStringLiteral("Confirma"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("Confirma"));
    botoes->addButton(QStringLiteral("Cancela"), QDialogButtonBox::RejectRole);
    f->addRow(botoes);
    connect(botoes, &QDialogButtonBox::accepted, this, &TFrmCadValCaixa::confirma);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(tipo_, &QComboBox::currentIndexChanged, this, &TFrmCadValCaixa::tipoMudou);

    LancamentoCaixa::Valor v;   // a new value proposes cash
    if (indice >= 0 && indice < lancamento.valores().size())
        v = lancamento.valores()[indice];
    // When no id matches, the combo keeps the first kind it received.
    for (int i = 0; i < tipo_->count(); ++i)
        if (tipo_->itemData(i).toList().value(0).toInt() == v.idtipopagamento)
            tipo_->setCurrentIndex(i);
    // A zero amount leaves the field blank instead of showing 0.00.
    if (!v.valor.zero())
        valor_->setText(v.valor.formata(2));
    numero_->setText(v.numero);
    data_->setDate(v.data);
    // Called directly because selecting an index that is already current emits no signal.
    tipoMudou();
}

void TFrmCadValCaixa::tipoMudou() {
    const QVariantList d = tipo_->currentData().toList();
    rotuloNumero_->setVisible(d.value(1).toBool());
    numero_->setVisible(d.value(1).toBool());
    rotuloData_->setVisible(d.value(2).toBool());
    data_->setVisible(d.value(2).toBool());
}

void TFrmCadValCaixa::confirma() {
    const QVariantList d = tipo_->currentData().toList();
    LancamentoCaixa::Valor v;
    if (indice_ >= 0 && indice_ < lancamento_.valores().size())
        v = lancamento_.valores()[indice_];
    // With no kinds in the list, the id becomes -1.
    v.idtipopagamento = d.isEmpty() ? -1 : d.value(0).toInt();
    // Text that can't be read as money becomes a default Dinheiro, and validaValor decides on it.
    v.valor = Dinheiro::doDigitado(valor_->text()).value_or(Dinheiro());
    // Fields hidden for this kind are stored empty. digitada tells validaValor whether a date was
    // really typed.
    v.numero = d.value(1).toBool() ? numero_->text().trimmed() : QString();
    const bool digitada = d.value(2).toBool() && !data_->vazia();
    v.data = digitada ? data_->date() : QDate();
    if (!lancamento_.validaValor(v, indice_, digitada))
        return;
    lancamento_.defineValor(v, indice_);
    accept();
}
