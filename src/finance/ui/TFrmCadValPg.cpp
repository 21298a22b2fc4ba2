/*
 * Edits one payment line of a Pagamento, working on its own copy and writing back only at
 * Confirma. The kinds come from pagamento.tipos(), and each kind's numero, data and banco flags
 * decide whether the number, date and bank account rows show. escolheConta picks a bank account
 * through the session's locator and keeps its id in the copy. confirma builds the line, lets
 * validaLinha check it against the index (-1 for new), then stores it with defineLinha and
 * accepts.
 */
#include "TFrmCadValPg.h"

#include "CaixaData.h"
#include "Dialogos.h"
#include "Sessao.h"
#include "Sql.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFrmCadValPg::TFrmCadValPg(Pagamento& pagamento, const LinhaPagamento& linha, int indice, QWidget* pai)
    : QDialog(pai), pagamento_(pagamento), linha_(linha), indice_(indice), tipos_(pagamento.tipos()) {
    setObjectName(QStringLiteral("FrmCadValPg"));
    setWindowTitle(QStringLiteral("Cadastro de pagamentos"));
    auto* f = new QFormLayout(this);
    tipo_ = new QComboBox(this);
    tipo_->setObjectName(QStringLiteral("tipopagamento"));
    for (const TipoPagamento& t : tipos_)
        tipo_->addItem(t.descricao, t.id);
    // If the line's kind is not in the list, findData gives -1, so no kind is selected and
    // currentData reads as 0.
    tipo_->setCurrentIndex(tipo_->findData(linha_.idtipopagamento));
    // A zero amount starts blank; otherwise it uses the session's decimals.
    valor_ = new QLineEdit(linha_.valor.zero() ? QString() : linha_.valor.formata(sessao().DecimaisMonetarios), this);
    valor_->setObjectName(QStringLiteral("valor"));
    numero_ = new QLineEdit(linha_.numero, this);
    numero_->setObjectName(QStringLiteral("numero"));
    numero_->setMaxLength(20);
    data_ = new CaixaData(this);
    data_->setObjectName(QStringLiteral("data"));
    data_->setDate(linha_.data);
    conta_ = new QLineEdit(this);
    conta_->setObjectName(QStringLiteral("conta"));
    conta_->setReadOnly(true);
    localiza_ = new QPushButton(QStringLiteral("..."), this);
    localiza_->setObjectName(QStringLiteral("localizaConta"));
    auto* linhaConta = new QHBoxLayout;
    linhaConta->addWidget(conta_);
    linhaConta->addWidget(localiza_);
    rotuloNumero_ = new QLabel(QStringLiteral("Número / identificação:"), this);
    rotuloData_ = new QLabel(QStringLiteral("Data:"), this);
    rotuloConta_ = new QLabel(QStringLiteral("Conta / identificação:"), this);
    f->addRow(QStringLiteral("Tipo de pagamento:"), tipo_);
    f->addRow(QStringLiteral("Valor:"), valor_);
    f->addRow(rotuloNumero_, numero_);
    f->addRow(rotuloData_, data_);
    f->addRow(rotuloConta_, linhaConta);
    auto* botoes = new QDialogButtonBox(this);
    botoes->addButton(QStringLiteral("Confirma"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("Confirma"));
    botoes->addButton(QStringLiteral("Cancela"), QDialogButtonBox::RejectRole);
    f->addRow(botoes);
    connect(botoes, &QDialogButtonBox::accepted, this, &TFrmCadValPg::confirma);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(tipo_, &QComboBox::currentIndexChanged, this, &TFrmCadValPg::tipoMudou);
    connect(localiza_, &QPushButton::clicked, this, &TFrmCadValPg::escolheConta);
    // The width is fixed at 440 and the height fits the rows.
    resize(440, sizeHint().height());
    // Sets the visible rows and the account text for the starting line before the dialog is shown.
    tipoMudou();
    mostraConta();
}

void TFrmCadValPg::tipoMudou() {
    const TipoPagamento t = pagamento_.tipo(tipo_->currentData().toInt());
    for (QWidget* w : {static_cast<QWidget*>(rotuloNumero_), static_cast<QWidget*>(numero_)})
        w->setVisible(t.numero);
    for (QWidget* w : {static_cast<QWidget*>(rotuloData_), static_cast<QWidget*>(data_)})
        w->setVisible(t.data);
    for (QWidget* w : {static_cast<QWidget*>(rotuloConta_), static_cast<QWidget*>(conta_), static_cast<QWidget*>(localiza_)})
        w->setVisible(t.banco);
}

void TFrmCadValPg::escolheConta() {
    Localizacao loc;
    // The locator lists only accounts with status 1, ordered by bank, branch and account, with the
    // titles shown as columns.
    loc.ConsultaLista = QStringLiteral("select c.id, c.banco as \"Banco\", c.agencia as \"Agência\", c.conta as \"Conta\", "
                                       "c.descricao as \"Descrição\" from ccontas_banco c where status=1 order by banco, agencia, conta");
    loc.Campo = QStringLiteral("Banco");
    loc.IdSelecionado = linha_.idconta;
    // Cancelling, or a selection without a positive id, keeps the current account.
    if (!sessao().dialogos->localiza(loc) || loc.IdSelecionado <= 0)
        return;
    linha_.idconta = loc.IdSelecionado;
    mostraConta();
}

void TFrmCadValPg::mostraConta() {
    // The description is read through pagamento_.banco(); an id of 0 or less shows an empty field.
    conta_->setText(linha_.idconta > 0 ? Sql::texto(Sql::valor(QStringLiteral("select c.descricao from contas_banco c where id=?"),
                                                               {linha_.idconta}, pagamento_.banco()))
                                       : QString());
}

void TFrmCadValPg::confirma() {
    const TipoPagamento t = pagamento_.tipo(tipo_->currentData().toInt());
    // Starts from the copy so that an account picked with escolheConta is kept. Fields hidden for
    // the kind are cleared below.
    LinhaPagamento l = linha_;
    l.idtipopagamento = t.id;
    l.valor = Dinheiro::doDigitado(valor_->text()).value_or(Dinheiro());
    l.numero = t.numero ? numero_->text().trimmed() : QString();
    const bool digitada = t.data && !data_->vazia();
    l.data = digitada ? data_->date() : QDate();
    // When the check fails the dialog stays open and the Pagamento is not changed.
    if (!pagamento_.validaLinha(l, indice_, digitada))
        return;
    pagamento_.defineLinha(l, indice_);
    accept();
}
