/*
 * Books a bank's collection-return file in two steps. escolheArquivo reads the chosen file and
 * runs processaDados with true, the pass that writes nothing. It shows the result and keeps the
 * bytes in dados_. confirma runs those same bytes again with false and shows what was booked.
 * dados_ ties the steps together: it is filled only after a good preview and emptied on a new
 * choice or after confirming. Confirma therefore only ever books bytes that were previewed.
 */
#include "TFrmRetornoCobranca.h"

#include "Acesso.h"
#include "Dialogos.h"
#include "Sessao.h"
#include "Sql.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Cells can be selected but not edited, and numeric ones are right-aligned.
QTableWidgetItem* celula(const QString& texto, bool numero = false) {
    auto* c = new QTableWidgetItem(texto);
    c->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (numero)
        c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

} // namespace

TFrmRetornoCobranca::TFrmRetornoCobranca(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("FrmRetornoCobranca"));
    setWindowTitle(QStringLiteral("Retorno de cobrança"));
    auto* v = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Arquivo:"), this));
    arquivo_ = new QLineEdit(this);
    arquivo_->setObjectName(QStringLiteral("NomeArquivo"));
    arquivo_->setReadOnly(true);
    linha->addWidget(arquivo_, 1);
    auto* escolher = new QPushButton(QStringLiteral("Escolher arquivo..."), this);
    escolher->setObjectName(QStringLiteral("Arquivo"));
    linha->addWidget(escolher);
    v->addLayout(linha);

    itens_ = new QTableWidget(0, 8, this);
    itens_->setObjectName(QStringLiteral("Itens"));
    itens_->setHorizontalHeaderLabels({QStringLiteral("Linha"), QStringLiteral("Nosso número"), QStringLiteral("Pessoa"),
                                       QStringLiteral("Situação"), QStringLiteral("Valor"), QStringLiteral("Pago"),
                                       QStringLiteral("Crédito"), QStringLiteral("Observação")});
    itens_->verticalHeader()->hide();
    itens_->setSelectionBehavior(QAbstractItemView::SelectRows);
    itens_->horizontalHeader()->setStretchLastSection(true);
    // There are widths for the first seven columns only; the eighth, "Observação", stretches to
    // fill the rest.
    const int larguras[] = {50, 140, 200, 150, 80, 80, 80};
    for (int i = 0; i < 7; ++i)
        itens_->setColumnWidth(i, larguras[i]);
    v->addWidget(itens_, 1);

    resumo_ = new QLabel(QStringLiteral("Escolha o arquivo de retorno enviado pelo banco."), this);
    resumo_->setObjectName(QStringLiteral("Resumo"));
    v->addWidget(resumo_);

    auto* botoes = new QDialogButtonBox(this);
    confirma_ = botoes->addButton(QStringLiteral("Confirma"), QDialogButtonBox::AcceptRole);
    confirma_->setObjectName(QStringLiteral("Confirma"));
    confirma_->setEnabled(false);
    botoes->addButton(QStringLiteral("Sair [ESC]"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("Sair"));
    v->addWidget(botoes);
    connect(escolher, &QPushButton::clicked, this, &TFrmRetornoCobranca::escolheArquivo);
    connect(botoes, &QDialogButtonBox::accepted, this, &TFrmRetornoCobranca::confirma);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(960, 480);
}

void TFrmRetornoCobranca::mostra(const RetornoCobranca::Resultado& r) {
    // Money columns use the session's number of monetary decimals.
    const int casas = sessao().DecimaisMonetarios;
    // Rows are cleared first, so a second call replaces the table rather than appending to it.
    itens_->setRowCount(0);
    for (const RetornoCobranca::Item& i : r.itens) {
        const int n = itens_->rowCount();
        itens_->insertRow(n);
        itens_->setItem(n, 0, celula(QString::number(i.linha), true));
        itens_->setItem(n, 1, celula(i.nossoNumero));
        itens_->setItem(n, 2, celula(i.pessoa));
        itens_->setItem(n, 3, celula(RetornoCobranca::rotulo(i.situacao)));
        itens_->setItem(n, 4, celula(i.nominal.formata(casas), true));
        itens_->setItem(n, 5, celula(i.pago.formata(casas), true));
        itens_->setItem(n, 6, celula(i.credito.toString(QStringLiteral("dd/MM/yyyy"))));
        itens_->setItem(n, 7, celula(i.motivo));
    }
    resumo_->setText(r.resumo());
}

void TFrmRetornoCobranca::escolheArquivo() {
    Dialogos& d = *sessao().dialogos;
    PedidoArquivo p;
    p.titulo = QStringLiteral("Arquivo de retorno");
    p.filtro = QStringLiteral("Arquivos de retorno|*.ret; *.RET; *.txt; *.TXT; *.*");
    const QString nome = d.abreArquivo(p);
    // Cancelling the file dialog leaves any earlier preview and its bytes in place.
    if (nome.isEmpty())
        return;
    // State is reset before the file is opened, so an unreadable or rejected file leaves no stale
    // bytes and Confirma disabled.
    confirma_->setEnabled(false);
    dados_.clear();
    itens_->setRowCount(0);
    arquivo_->setText(nome);
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly)) {
        resumo_->clear();
        d.informacao(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(nome));
        return;
    }
    const QByteArray dados = f.readAll();
    const RetornoCobranca::Resultado r = RetornoCobranca(Sql::banco()).processaDados(dados, true);
    if (!r.ok) {
        resumo_->clear();
        d.informacao(r.mensagem);
        return;
    }
    mostra(r);
    // This replaces the summary that mostra set with one that starts with the warning that nothing
    // is saved yet.
    resumo_->setText(QStringLiteral("Nada foi gravado ainda. Ao confirmar:\n") + r.resumo());
    // The bytes are kept only after a successful preview, and they are what confirma will book.
    dados_ = dados;
    // Confirma is enabled only when the preview has at least one paid or refused item. A file with
    // neither can be viewed but not booked.
    confirma_->setEnabled(r.quantidade(RetornoCobranca::Situacao::Pago) > 0 ||
                          r.quantidade(RetornoCobranca::Situacao::Recusado) > 0);
}

void TFrmRetornoCobranca::confirma() {
    Dialogos& d = *sessao().dialogos;
    // Without previewed bytes, whether never chosen or already confirmed, there is nothing to
    // book.
    if (dados_.isEmpty())
        return;
    // Access is checked only when booking; previewing needs no permission.
    if (!VerificaAcesso(QStringLiteral("Confirma"), QStringLiteral("FrmRetornoCobranca"))) {
        d.informacao(QStringLiteral("Você não tem acesso a esta função!"));
        return;
    }
    const RetornoCobranca::Resultado r = RetornoCobranca(Sql::banco()).processaDados(dados_, false);
    // On failure dados_ and the enabled button stay as they were, so the user can try again.
    if (!r.ok) {
        d.informacao(r.mensagem);
        return;
    }
    mostra(r);
    confirma_->setEnabled(false);
    // The bytes are dropped so the same file cannot be booked twice without being chosen and
    // previewed again.
    dados_.clear();
    d.informacao(QStringLiteral("Retorno gravado!\n\n") + r.resumo());
}
