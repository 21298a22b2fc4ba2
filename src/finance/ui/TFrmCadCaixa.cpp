#include "TFrmCadCaixa.h"

#include "Dialogos.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmCadValCaixa.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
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
    v->addLayout(f);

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
    connect(botoes[0], &QPushButton::clicked, this, [this] { editaValor(-1); });
    connect(botoes[1], &QPushButton::clicked, this, [this] { editaValor(valores_->currentRow()); });
    connect(botoes[2], &QPushButton::clicked, this, &TFrmCadCaixa::excluiValor);
    if (!leitura_) {
        connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, botoes[0], &QPushButton::click);
        connect(new QShortcut(Qt::Key_F2, this), &QShortcut::activated, botoes[1], &QPushButton::click);
        connect(new QShortcut(Qt::Key_F3, this), &QShortcut::activated, botoes[2], &QPushButton::click);
    }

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
    resize(620, 420);
    mostraValores();
}

void TFrmCadCaixa::mostraValores() {
    QMap<int, QString> tipos;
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

void TFrmCadCaixa::descarrega() {
    lancamento_.idtipo = tipo_->currentData().toInt();
    lancamento_.descricao = descricao_->text();
}

void TFrmCadCaixa::editaValor(int indice) {
    descarrega();
    if (!lancamento_.validaMovimento())
        return;
    if (indice >= lancamento_.valores().size())
        return;
    TFrmCadValCaixa janela(lancamento_, indice, this);
    if (janela.exec() == QDialog::Accepted) {
        tipo_->setEnabled(false);
        mostraValores();
    }
}

void TFrmCadCaixa::excluiValor() {
    const int linha = valores_->currentRow();
    if (linha < 0 || linha >= lancamento_.valores().size())
        return;
    if (!sessao().dialogos->pergunta(QStringLiteral("Confirma a exclusão do valor lançado no caixa?")))
        return;
    lancamento_.excluiValor(linha);
    mostraValores();
}

void TFrmCadCaixa::confirma() {
    descarrega();
    if (lancamento_.grava())
        accept();
}
