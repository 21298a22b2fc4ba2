/*
 * A dialog that edits a copy of one cash movement: its direction, description, person or supplier,
 * chart account and list of payment values. Changes go into lancamento_, and mostraVinculos and
 * mostraValores refresh the widgets from it. descarrega copies the direction and description back
 * before a value is edited or the movement is written. The origin and chart fields are read-only
 * line edits whose keys and double clicks eventFilter turns into lookups. Value rows are edited in
 * TFrmCadValCaixa, and Confirma closes the dialog only when the movement's grava succeeds.
 */
#include "TFrmCadCaixa.h"

#include "Dialogos.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmCadValCaixa.h"
#include "TFrmFornecedores.h"
#include "TFrmPessoas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

TFrmCadCaixa::TFrmCadCaixa(const LancamentoCaixa& lancamento, const QString& somenteLeitura, QWidget* pai)
    : QDialog(pai), lancamento_(lancamento), leitura_(!somenteLeitura.isEmpty()) {
    setObjectName(QStringLiteral("FrmCadCaixa"));
    setWindowTitle(QStringLiteral("Lançamento de caixa"));
    auto* v = new QVBoxLayout(this);
    if (leitura_) {
        auto* aviso = new QLabel(somenteLeitura, this);
        aviso->setObjectName(QStringLiteral("aviso"));
        aviso->setWordWrap(true);
        aviso->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
        v->addWidget(aviso);
    }
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Data:"), new QLabel(lancamento_.data.toString(QStringLiteral("dd/MM/yyyy")), this));
    tipo_ = new QComboBox(this);
    tipo_->setObjectName(QStringLiteral("idtipo"));
    // The blank item with data 0 lets a movement without a direction show nothing selected; a
    // direction not among the items gives index -1 and no selection.
    tipo_->addItem(QString(), 0);
    tipo_->addItem(QStringLiteral("Crédito"), 1);
    tipo_->addItem(QStringLiteral("Débito"), 2);
    tipo_->setCurrentIndex(tipo_->findData(lancamento_.idtipo));
    // The direction never changes once written, nor can values typed for one direction pass to the other.
    tipo_->setEnabled(!leitura_ && lancamento_.id == 0 && lancamento_.valores().isEmpty());
    f->addRow(QStringLiteral("Tipo de movimento:"), tipo_);
    descricao_ = new QLineEdit(lancamento_.descricao, this);
    descricao_->setObjectName(QStringLiteral("descricao"));
    descricao_->setMaxLength(250);
    descricao_->setReadOnly(leitura_);
    f->addRow(QStringLiteral("Descrição:"), descricao_);
    origem_ = new QLineEdit(this);
    origem_->setObjectName(QStringLiteral("origem"));
    plano_ = new QLineEdit(this);
    plano_->setObjectName(QStringLiteral("planocontas"));
    // Openings and closings belong to nobody.
    const bool semOrigem = lancamento_.idtipoorigem == 0 || lancamento_.idtipoorigem == 99;
    for (QLineEdit* e : {origem_, plano_}) {
        e->setReadOnly(true);
        // The filter turns typing and double clicks on these fields into lookups, so their text is
        // only what mostraVinculos writes.
        e->installEventFilter(this);
    }
    // On an opening or closing the chart field stays enabled; only the person or supplier is
    // closed to them.
    origem_->setEnabled(!leitura_ && !semOrigem);
    plano_->setEnabled(!leitura_);
    // "Cadastrar": a person or supplier registered on the spot becomes the movement's.
    auto* cadastra = new QToolButton(this);
    cadastra->setObjectName(QStringLiteral("CadastrarOrigem"));
    cadastra->setText(QStringLiteral("+"));
    cadastra->setToolTip(QStringLiteral("Cadastrar pessoa / fornecedor"));
    cadastra->setFocusPolicy(Qt::NoFocus);
    cadastra->setEnabled(origem_->isEnabled());
    connect(cadastra, &QToolButton::clicked, this, [this] { cadastraOrigem(); });
    auto* linhaOrigem = new QHBoxLayout;
    linhaOrigem->setSpacing(2);
    linhaOrigem->addWidget(origem_, 1);
    linhaOrigem->addWidget(cadastra);
    f->addRow(QStringLiteral("Pessoa / fornecedor:"), linhaOrigem);
    f->addRow(QStringLiteral("Plano de contas:"), plano_);
    v->addLayout(f);
    connect(tipo_, &QComboBox::currentIndexChanged, this, [this] {
        // A person belongs to credits, a supplier and the chart's items to their own direction.
        lancamento_.idtipo = tipo_->currentData().toInt();
        lancamento_.idpessoa = lancamento_.idfornecedor = lancamento_.idplanocontas = 0;
        mostraVinculos();
    });

    auto* barra = new QHBoxLayout;
    const QList<std::pair<QString, QString>> nomes = {{QStringLiteral("Novo [F1]"), QStringLiteral("ToolButton1")},
                                                      {QStringLiteral("Alterar [F2]"), QStringLiteral("ToolButton2")},
                                                      {QStringLiteral("Excluir [F3]"), QStringLiteral("ToolButton3")}};
    QList<QPushButton*> botoes;
    for (const auto& [legenda, nome] : nomes) {
        auto* b = new QPushButton(legenda, this);
        b->setObjectName(nome);
        b->setEnabled(!leitura_);
        barra->addWidget(b);
        botoes << b;
    }
    barra->addStretch();
    v->addLayout(barra);
    // The index -1 means a new value and is passed as such to TFrmCadValCaixa.
    connect(botoes[0], &QPushButton::clicked, this, [this] { editaValor(-1); });
    // With no row selected currentRow is -1, so Alterar then behaves like Novo.
    connect(botoes[1], &QPushButton::clicked, this, [this] { editaValor(valores_->currentRow()); });
    connect(botoes[2], &QPushButton::clicked, this, &TFrmCadCaixa::excluiValor);
    if (!leitura_) {
        connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, botoes[0], &QPushButton::click);
        connect(new QShortcut(Qt::Key_F2, this), &QShortcut::activated, botoes[1], &QPushButton::click);
        connect(new QShortcut(Qt::Key_F3, this), &QShortcut::activated, botoes[2], &QPushButton::click);
    }

    // The table is for display only; edits go through the buttons, and its rows map one-to-one by
    // index to lancamento_.valores().
    valores_ = new QTableWidget(0, 4, this);
    valores_->setObjectName(QStringLiteral("valores"));
    valores_->setHorizontalHeaderLabels({QStringLiteral("Tipo de pagamento"), QStringLiteral("Valor"), QStringLiteral("Número"),
                                         QStringLiteral("Data")});
    valores_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    valores_->setSelectionBehavior(QAbstractItemView::SelectRows);
    valores_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    v->addWidget(valores_);
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("total"));
    v->addWidget(total_, 0, Qt::AlignRight);

    auto* fim = new QHBoxLayout;
    fim->addStretch();
    confirma_ = new QPushButton(QStringLiteral("Confirma"), this);
    confirma_->setObjectName(QStringLiteral("Confirma"));
    confirma_->setEnabled(!leitura_);
    auto* cancela = new QPushButton(QStringLiteral("Cancela"), this);
    fim->addWidget(confirma_);
    fim->addWidget(cancela);
    v->addLayout(fim);
    connect(confirma_, &QPushButton::clicked, this, &TFrmCadCaixa::confirma);
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
    resize(620, 460);
    mostraVinculos();
    mostraValores();
}

void TFrmCadCaixa::mostraValores() {
    QMap<int, QString> tipos;
    // Payment types are read again on each refresh to turn each value's idtipopagamento into its
    // description; an unknown id shows as blank.
    QSqlQuery q = Sql::executa(QStringLiteral("select id, descricao from tipo_pagamento"));
    while (q.next())
        tipos.insert(q.value(0).toInt(), Sql::texto(q.value(1)));
    const auto& lista = lancamento_.valores();
    valores_->setRowCount(int(lista.size()));
    for (int i = 0; i < lista.size(); ++i) {
        const auto& v = lista[i];
        valores_->setItem(i, 0, new QTableWidgetItem(tipos.value(v.idtipopagamento)));
        auto* valor = new QTableWidgetItem(v.valor.formata(sessao().DecimaisMonetarios));
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valores_->setItem(i, 1, valor);
        valores_->setItem(i, 2, new QTableWidgetItem(v.numero));
        valores_->setItem(i, 3, new QTableWidgetItem(v.data.toString(QStringLiteral("dd/MM/yyyy"))));
    }
    total_->setText(QStringLiteral("Total: ") + lancamento_.total().formata(sessao().DecimaisMonetarios));
}

void TFrmCadCaixa::mostraVinculos() {
    QString origem;
    // Only the link that matches the direction is shown: a supplier id on a credit, or a person on
    // a debit, leaves the field blank.
    if (lancamento_.idtipo == 1 && lancamento_.idpessoa > 0)
        origem = Sql::texto(Sql::valor(QStringLiteral("select nome from pessoas where id=?"), {lancamento_.idpessoa}));
    else if (lancamento_.idtipo == 2 && lancamento_.idfornecedor > 0)
        origem = Sql::texto(Sql::valor(QStringLiteral("select razao from fornecedores where id=?"), {lancamento_.idfornecedor}));
    origem_->setText(origem);
    // The chart text is the code and the description joined by ' - ', with a null description
    // shown as empty.
    plano_->setText(lancamento_.idplanocontas > 0
                        ? Sql::texto(Sql::valor(QStringLiteral("select codigo || ' - ' || coalesce(descricao, '') from plano_contas "
                                                               "where id=?"),
                                                {lancamento_.idplanocontas}))
                        : QString());
}

void TFrmCadCaixa::escolheOrigem(const QString& texto) {
    Localizacao loc;
    loc.TextoInicial = texto;
    // Direction 2 looks up active suppliers; anything else, no direction included, looks up active
    // people.
    if (tipo_->currentData().toInt() == 2) {
        loc.ConsultaLista = QStringLiteral("select id, razao as \"Razão Social\", CNPJ, Cidade from cfornecedores where status=1 "
                                           "order by razao");
        loc.MensagemVazio = QStringLiteral("Não existem fornecedores cadastrados!");
        loc.IdSelecionado = lancamento_.idfornecedor;
    } else {
        loc.ConsultaLista = QStringLiteral("select id, nome as \"Nome\", CPF, Cidade from cpessoas where status=1 order by nome");
        loc.MensagemVazio = QStringLiteral("Não existem pessoas cadastradas!");
        loc.IdSelecionado = lancamento_.idpessoa;
    }
    // A cancelled lookup, or one with no selection, leaves the current link unchanged.
    if (!sessao().dialogos->localiza(loc) || loc.IdSelecionado <= 0)
        return;
    (tipo_->currentData().toInt() == 2 ? lancamento_.idfornecedor : lancamento_.idpessoa) = loc.IdSelecionado;
    mostraVinculos();
}

void TFrmCadCaixa::cadastraOrigem() {
    // Registers a supplier for debits and a person otherwise; a cancelled registration keeps the
    // current link.
    if (tipo_->currentData().toInt() == 2) {
        if (const auto novo = TFrmFornecedores::NovoFornecedor())
            lancamento_.idfornecedor = novo->first;
    } else if (const qint64 id = TFrmPessoas::instancia().NovaPessoa(); id > 0) {
        lancamento_.idpessoa = id;
    }
    mostraVinculos();
}

void TFrmCadCaixa::escolhePlano(const QString& texto) {
    const int direcao = tipo_->currentData().toInt();
    // The chart items are filtered by direction, so without one there is nothing to list.
    if (direcao != 1 && direcao != 2) {
        sessao().dialogos->informacao(QStringLiteral("Informe o tipo de movimento antes de selecionar o plano de contas!"));
        return;
    }
    Localizacao loc;
    loc.TextoInicial = texto;
    // The direction can only be 1 or 2 here, so it is joined into the query as a number.
    loc.ConsultaLista = QStringLiteral("select id, codigo as \"Código\", descricao as \"Descrição\" from plano_contas where idtipo=") +
                        QString::number(direcao) + QStringLiteral(" order by codigo");
    loc.IdSelecionado = lancamento_.idplanocontas;
    if (!sessao().dialogos->localiza(loc) || loc.IdSelecionado <= 0)
        return;
    lancamento_.idplanocontas = loc.IdSelecionado;
    mostraVinculos();
}

bool TFrmCadCaixa::eventFilter(QObject* alvo, QEvent* evento) {
    if ((alvo == origem_ || alvo == plano_) && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Backspace clears the link; on the origin field both the person and the supplier are
        // cleared, whichever was set.
        if (k->key() == Qt::Key_Backspace) {
            if (alvo == origem_)
                lancamento_.idpessoa = lancamento_.idfornecedor = 0;
            else
                lancamento_.idplanocontas = 0;
            mostraVinculos();
            return true;
        }
        const QString t = k->text();
        // A letter or digit opens the lookup with that character as its starting text; other keys,
        // such as Tab, go on to the default handling.
        if (!t.isEmpty() && t.at(0).isLetterOrNumber()) {
            alvo == origem_ ? escolheOrigem(t) : escolhePlano(t);
            return true;
        }
    }
    // A double click opens the lookup with no starting text.
    if ((alvo == origem_ || alvo == plano_) && evento->type() == QEvent::MouseButtonDblClick) {
        alvo == origem_ ? escolheOrigem({}) : escolhePlano({});
        return true;
    }
    return QDialog::eventFilter(alvo, evento);
}

// Only the direction and the description live in widgets; every other field is already held in
// lancamento_.
void TFrmCadCaixa::descarrega() {
    lancamento_.idtipo = tipo_->currentData().toInt();
    lancamento_.descricao = descricao_->text();
}

void TFrmCadCaixa::editaValor(int indice) {
    descarrega();
    // The movement is validated before any value is edited, so no value can be added to a movement
    // that lacks what validaMovimento requires.
    if (!lancamento_.validaMovimento())
        return;
    // Indices past the end of the list are ignored; -1 and valid rows go through.
    if (indice >= lancamento_.valores().size())
        return;
    TFrmCadValCaixa janela(lancamento_, indice, this);
    if (janela.exec() == QDialog::Accepted) {
        // Once a value is accepted the direction is locked, as the constructor does for movements
        // that already have values.
        tipo_->setEnabled(false);
        mostraValores();
    }
}

void TFrmCadCaixa::excluiValor() {
    const int linha = valores_->currentRow();
    // When nothing is selected (-1) or the row is past the end of the list, there is nothing to
    // delete.
    if (linha < 0 || linha >= lancamento_.valores().size())
        return;
    if (!sessao().dialogos->pergunta(QStringLiteral("Confirma a exclusão do valor lançado no caixa?")))
        return;
    // Deleting only changes the movement in memory; the change reaches the database on Confirma.
    lancamento_.excluiValor(linha);
    mostraValores();
}

void TFrmCadCaixa::confirma() {
    descarrega();
    // The dialog stays open when grava fails, so the user can correct the movement and try again.
    if (lancamento_.grava())
        accept();
}
