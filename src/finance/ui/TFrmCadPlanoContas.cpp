/*
 * Edits one item of "plano_contas" through its own Registro. novo starts a blank record and altera
 * opens the row of the given code for editing. Both then call exibe, which splits the code into
 * the parent's fixed prefix and a two-digit last level, fills the description and runs the dialog
 * modally. Confirma writes the description into the record, rebuilds the full code and passes both
 * to PlanoContas::grava. On failure, focus goes to the field the result names and the dialog stays
 * open. On success, textoGravado holds "codigo - descricao".
 */
#include "TFrmCadPlanoContas.h"

#include "NavegacaoCampos.h"
#include "PlanoContas.h"
#include "Registro.h"
#include "Sessao.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TFrmCadPlanoContas::TFrmCadPlanoContas(QWidget* parent)
    : QDialog(parent), registro_(std::make_unique<Registro>(QStringLiteral("plano_contas"))) {
    setObjectName(QStringLiteral("FrmCadPlanoContas"));
    setWindowTitle(QStringLiteral("Cadastro de plano de contas"));
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    prefixo_ = new QLabel(this);
    prefixo_->setObjectName(QStringLiteral("rotulo_prefixo"));
    nivel_ = new QLineEdit(this);
    nivel_->setObjectName(QStringLiteral("campo_codigo"));
    // Two digit positions, with '_' shown for an empty one.
    nivel_->setInputMask(QStringLiteral("99;_"));
    // Wide enough for three zeros plus the frame margin.
    nivel_->setFixedWidth(nivel_->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 16);
    tipo_ = new QLabel(this);
    tipo_->setObjectName(QStringLiteral("rotulo_tipo"));
    auto* linhaCodigo = new QHBoxLayout;
    linhaCodigo->setSpacing(0);
    linhaCodigo->addWidget(prefixo_);
    linhaCodigo->addWidget(nivel_);
    linhaCodigo->addSpacing(12);
    linhaCodigo->addWidget(tipo_);
    linhaCodigo->addStretch(1);
    g->addWidget(new QLabel(QStringLiteral("Código:"), this), 0, 0, Qt::AlignRight);
    g->addLayout(linhaCodigo, 0, 1);
    descricao_ = new QLineEdit(this);
    descricao_->setObjectName(QStringLiteral("campo_descricao"));
    descricao_->setMaxLength(100);
    // The tree shows "codigo - descricao": the description takes no "-".
    descricao_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^-]*")), descricao_));
    g->addWidget(new QLabel(QStringLiteral("Descrição:"), this), 1, 0, Qt::AlignRight);
    g->addWidget(descricao_, 1, 1);
    l->addLayout(g);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    confirma_ = new QPushButton(QStringLiteral("Confirma"), this);
    confirma_->setObjectName(QStringLiteral("BtnConfirma"));
    auto* cancela = new QPushButton(QStringLiteral("Cancela"), this);
    cancela->setObjectName(QStringLiteral("BtnCancela"));
    botoes->addWidget(confirma_);
    botoes->addWidget(cancela);
    l->addLayout(botoes);
    connect(confirma_, &QPushButton::clicked, this, &TFrmCadPlanoContas::Confirma);
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
    // The kind label follows the full code on every keystroke, not just the two typed digits.
    connect(nivel_, &QLineEdit::textChanged, this, [this] { tipo_->setText(PlanoContas::tipoDoCodigo(codigo())); });
    connect(nivel_, &QLineEdit::editingFinished, this, [this] { nivel_->setText(PlanoContas::normalizaCodigo(nivel_->text())); });
    auto* navegacao = new NavegacaoCampos(this);
    navegacao->instala(nivel_);
    navegacao->instala(descricao_);
    resize(480, 130);
}

TFrmCadPlanoContas::~TFrmCadPlanoContas() = default;

QString TFrmCadPlanoContas::codigo() const {
    // displayText shows blanks as '_', and these are turned into spaces before normalizaCodigo.
    // The prefix already ends in '.', so a parent "1.2" with level "05" gives "1.2.05".
    return prefixo_->text() + PlanoContas::normalizaCodigo(nivel_->displayText().replace(QLatin1Char('_'), QLatin1Char(' ')));
}

bool TFrmCadPlanoContas::novo(const QString& codigo) {
    registro_->novo();
    return exibe(codigo);
}

bool TFrmCadPlanoContas::altera(const QString& codigo) {
    if (!registro_->abre(QStringLiteral("select * from plano_contas where codigo=?"), {codigo}))
        return false;
    registro_->edita();
    return exibe(codigo);
}

bool TFrmCadPlanoContas::exibe(const QString& codigo) {
    gravado_.clear();
    const QString pai = PlanoContas::codigoDoPai(codigo);
    // An item with no parent gets no prefix and no dot.
    prefixo_->setText(pai.isEmpty() ? QString() : pai + QLatin1Char('.'));
    // The last two characters of the code become the editable level.
    nivel_->setText(codigo.right(2));
    descricao_->setText(registro_->texto(QStringLiteral("DESCRICAO")));
    tipo_->setText(PlanoContas::tipoDoCodigo(codigo));
    nivel_->setFocus();
    sessao().Cancelado = true;
    return exec() == QDialog::Accepted;
}

void TFrmCadPlanoContas::Confirma() {
    registro_->define(QStringLiteral("DESCRICAO"), descricao_->text());
    const QString c = codigo();
    const Resultado r = PlanoContas::grava(*registro_, c);
    if (!r.ok()) {
        (r.campo == QLatin1String("DESCRICAO") ? descricao_ : nivel_)->setFocus();
        return;
    }
    // Built after grava so the tree text uses the saved code and the trimmed description.
    gravado_ = c + QStringLiteral(" - ") + registro_->texto(QStringLiteral("DESCRICAO")).trimmed();
    registro_->fecha();
    accept();
}
