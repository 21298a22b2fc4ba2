/*
 * Shows a Pagamento's accounts and payment lines in two read-only tables with six totals, passes
 * every user action to that object and then redraws from it. The constructor first gives Pagamento
 * its services (password check returning a user id or 0, opening the cash day, issuing the
 * receipt), then loads with Carregar and Carregar2, draws everything and runs dataMudou. Confirma
 * is enabled only while the chosen day's cash is not closed. The line, discount and account
 * editors change pagamento_ themselves, and this screen redraws only when they return Accepted.
 * abre runs the dialog modally and reports whether it booked.
 */
#include "TFrmCadPagamento.h"

#include "Acesso.h"
#include "Avisos.h"
#include "Caixa.h"
#include "CaixaData.h"
#include "GanchosTelas.h"
#include "ReciboPagamento.h"
#include "Sessao.h"
#include "TFrmCadDesconto.h"
#include "TFrmCadValPg.h"
#include "TFrmContas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// An invalid date gives an empty string, so a missing date shows as a blank cell.
QString br(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The number of decimals comes from the session, so every money cell and total uses the same
// precision.
QString dinheiro(const Dinheiro& d) { return d.formata(sessao().DecimaisMonetarios); }

// Money columns pass direita so that amounts line up on the right.
QTableWidgetItem* item(const QString& texto, bool direita = false) {
    auto* i = new QTableWidgetItem(texto);
    if (direita)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

// Creates the grid with no rows; callers fill it through setRowCount. Cells can't be edited, and
// only one whole row is selected at a time.
QTableWidget* grade(const QStringList& titulos, const QString& nome, QWidget* pai) {
    auto* g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}

// Each `coluna` takes two grid columns, the caption in coluna*2 and the value in coluna*2+1. For
// example, coluna 2 uses grid columns 4 and 5.
QLabel* total(QGridLayout* g, int linha, int coluna, const QString& rotulo, const QString& nome, QWidget* pai) {
    auto* valor = new QLabel(pai);
    valor->setObjectName(nome);
    valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    valor->setMinimumWidth(90);
    g->addWidget(new QLabel(rotulo, pai), linha, coluna * 2);
    g->addWidget(valor, linha, coluna * 2 + 1);
    return valor;
}

} // namespace

TFrmCadPagamento::TFrmCadPagamento(const Pagamento::Entrada& entrada, QWidget* pai)
    : QDialog(pai), pagamento_(entrada) {
    setObjectName(QStringLiteral("FrmCadPagamento"));
    setWindowTitle(QStringLiteral("Pagamento"));
    Pagamento::Servicos s;
    // Returns 0 when the password is not confirmed. Otherwise it returns the id from the
    // usuarioConfirmado hook if one is set, or the logged-in user.
    s.confirmaSenha = [] {
        if (!ConfirmaSenha())
            return qint64(0);
        return ganchosTelas().usuarioConfirmado ? ganchosTelas().usuarioConfirmado() : sessao().IdUsuarioLogado;
    };
    // True when Caixa finds an opening for that day.
    s.abreCaixa = [](const QDate& dia) { return Caixa().abertura(dia).has_value(); };
    s.emiteRecibo = [](qint64 idcaixa) { ReciboPagamento::emite(idcaixa); };
    pagamento_.defineServicos(s);

    auto* v = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Contas de:"), this));
    nome_ = new QLabel(this);
    nome_->setObjectName(QStringLiteral("nome"));
    nome_->setStyleSheet(QStringLiteral("font-weight: bold"));
    topo->addWidget(nome_, 1);
    topo->addWidget(new QLabel(QStringLiteral("Data do pagamento:"), this));
    data_ = new CaixaData(this);
    data_->setObjectName(QStringLiteral("data"));
    // When the input carries no valid date, the session clock's today is proposed.
    data_->setDate(entrada.data.isValid() ? entrada.data : sessao().relogio.hoje());
    // A payment already booked keeps its day.
    data_->setEnabled(entrada.idCaixa <= 0);
    topo->addWidget(data_);
    v->addLayout(topo);

    // The column indexes below follow this order: 0 is the check box, 4 the description that
    // stretches, and 5 to 9 the money columns.
    contas_ = grade({QStringLiteral("."), QStringLiteral("Data"), QStringLiteral("Vencimento"), QStringLiteral("Tipo de origem"),
                     QStringLiteral("Descrição"), QStringLiteral("Valor"), QStringLiteral("Multa"), QStringLiteral("Juros"),
                     QStringLiteral("Desconto"), QStringLiteral("Total")},
                    QStringLiteral("contas"), this);
    contas_->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    contas_->setColumnWidth(0, 28);
    for (int c : {1, 2})
        contas_->setColumnWidth(c, 82);
    contas_->setColumnWidth(3, 110);
    for (int c = 5; c <= 9; ++c)
        contas_->setColumnWidth(c, 80);
    contas_->setContextMenuPolicy(Qt::CustomContextMenu);
    v->addWidget(contas_, 3);

    auto* barra = new QHBoxLayout;
    QList<QPushButton*> botoes;
    // The buttons go into `botoes` in this order, and the connects and F1 to F3 shortcuts below
    // rely on indexes 0, 1 and 2.
    for (const auto& [legenda, nome] : QList<std::pair<QString, QString>>{{QStringLiteral("Novo [F1]"), QStringLiteral("ToolButton1")},
                                                                          {QStringLiteral("Alterar [F2]"), QStringLiteral("ToolButton2")},
                                                                          {QStringLiteral("Excluir [F3]"), QStringLiteral("ToolButton3")}}) {
        auto* b = new QPushButton(legenda, this);
        b->setObjectName(nome);
        barra->addWidget(b);
        botoes << b;
    }
    barra->addStretch();
    v->addLayout(barra);
    linhas_ = grade({QStringLiteral("Tipo de pagamento"), QStringLiteral("Valor"), QStringLiteral("Número/identificação"),
                     QStringLiteral("Data")},
                    QStringLiteral("linhas"), this);
    linhas_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    linhas_->setColumnWidth(1, 100);
    linhas_->setColumnWidth(2, 170);
    linhas_->setColumnWidth(3, 90);
    v->addWidget(linhas_, 2);

    auto* totais = new QGridLayout;
    total_ = total(totais, 0, 0, QStringLiteral("Total:"), QStringLiteral("total"), this);
    multaJuros_ = total(totais, 0, 1, QStringLiteral("Multa + juros:"), QStringLiteral("multaJuros"), this);
    descontos_ = total(totais, 0, 2, QStringLiteral("Descontos [F4]:"), QStringLiteral("descontos"), this);
    aPagar_ = total(totais, 1, 0, QStringLiteral("Total a pagar:"), QStringLiteral("aPagar"), this);
    pago_ = total(totais, 1, 1, QStringLiteral("Total pago:"), QStringLiteral("pago"), this);
    troco_ = total(totais, 1, 2, QStringLiteral("Troco:"), QStringLiteral("troco"), this);
    v->addLayout(totais);

    auto* fim = new QHBoxLayout;
    fim->addStretch();
    confirma_ = new QPushButton(QStringLiteral("Confirma"), this);
    confirma_->setObjectName(QStringLiteral("Confirma"));
    auto* cancela = new QPushButton(QStringLiteral("Cancela"), this);
    fim->addWidget(confirma_);
    fim->addWidget(cancela);
    v->addLayout(fim);

    connect(contas_, &QTableWidget::cellClicked, this, &TFrmCadPagamento::clicaConta);
    connect(contas_, &QWidget::customContextMenuRequested, this, &TFrmCadPagamento::menuContas);
    connect(contas_, &QTableWidget::cellDoubleClicked, this, [this](int linha) { exibeOrigemConta(linha); });
    connect(botoes[0], &QPushButton::clicked, this, &TFrmCadPagamento::novaLinha);
    connect(botoes[1], &QPushButton::clicked, this, [this] { editaLinha(linhas_->currentRow()); });
    connect(botoes[2], &QPushButton::clicked, this, &TFrmCadPagamento::excluiLinha);
    connect(linhas_, &QTableWidget::cellDoubleClicked, this, [this](int linha) { editaLinha(linha); });
    // The shortcuts click the buttons, so keyboard and mouse take the same path.
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, botoes[0], &QPushButton::click);
    connect(new QShortcut(Qt::Key_F2, this), &QShortcut::activated, botoes[1], &QPushButton::click);
    connect(new QShortcut(Qt::Key_F3, this), &QShortcut::activated, botoes[2], &QPushButton::click);
    connect(new QShortcut(Qt::Key_F4, this), &QShortcut::activated, this, &TFrmCadPagamento::desconto);
    connect(data_, &QLineEdit::editingFinished, this, &TFrmCadPagamento::dataMudou);
    connect(confirma_, &QPushButton::clicked, this, &TFrmCadPagamento::confirma);
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 600);

    // Loading must come before drawing. dataMudou runs last so Confirma's state and any closed-day
    // warning match the loaded date.
    pagamento_.Carregar();
    pagamento_.Carregar2();
    mostraContas();
    mostraLinhas();
    dataMudou();
}

bool TFrmCadPagamento::abre(const Pagamento::Entrada& entrada, QWidget* pai) {
    // The dialog lives on the stack; exec blocks until it closes.
    TFrmCadPagamento janela(entrada, pai);
    return janela.exec() == QDialog::Accepted;
}

void TFrmCadPagamento::mostraContas() {
    nome_->setText(pagamento_.nome());
    const auto& lista = pagamento_.contas();
    // Every call rebuilds all rows from pagamento_, so the table never keeps stale cells.
    contas_->setRowCount(int(lista.size()));
    for (int i = 0; i < lista.size(); ++i) {
        const ContaPagamento& c = lista[i];
        // The check box cell can be checked but not selected; its state copies the account's cb
        // flag.
        auto* cb = new QTableWidgetItem;
        cb->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        cb->setCheckState(c.cb ? Qt::Checked : Qt::Unchecked);
        contas_->setItem(i, 0, cb);
        contas_->setItem(i, 1, item(br(c.data)));
        contas_->setItem(i, 2, item(br(c.vencimento)));
        contas_->setItem(i, 3, item(c.tipoorigem));
        contas_->setItem(i, 4, item(c.descricao));
        contas_->setItem(i, 5, item(dinheiro(c.valor), true));
        contas_->setItem(i, 6, item(dinheiro(c.multa), true));
        contas_->setItem(i, 7, item(dinheiro(c.juros), true));
        contas_->setItem(i, 8, item(dinheiro(c.desconto), true));
        contas_->setItem(i, 9, item(dinheiro(c.total), true));
    }
    mostraTotais();
}

void TFrmCadPagamento::mostraLinhas() {
    const auto& lista = pagamento_.linhas();
    linhas_->setRowCount(int(lista.size()));
    for (int i = 0; i < lista.size(); ++i) {
        const LinhaPagamento& l = lista[i];
        linhas_->setItem(i, 0, item(l.tipopagamento));
        linhas_->setItem(i, 1, item(dinheiro(l.valor), true));
        linhas_->setItem(i, 2, item(l.numero));
        linhas_->setItem(i, 3, item(br(l.data)));
    }
    mostraTotais();
}

void TFrmCadPagamento::mostraTotais() {
    const Pagamento::Totais t = pagamento_.totais();
    total_->setText(dinheiro(t.total));
    multaJuros_->setText(dinheiro(t.multaJuros));
    descontos_->setText(dinheiro(t.descontos));
    aPagar_->setText(dinheiro(t.aPagar));
    pago_->setText(dinheiro(t.pago));
    troco_->setText(dinheiro(t.troco));
}

void TFrmCadPagamento::clicaConta(int linha, int coluna) {
    // Only clicks on the check box column count, and rows outside the account list are ignored.
    if (coluna != 0 || linha < 0 || linha >= pagamento_.contas().size())
        return;
    // The box is set from what pagamento_ kept after marca, not from the click, so the screen
    // always matches the model.
    pagamento_.marca(linha, !pagamento_.contas()[linha].cb);
    contas_->item(linha, 0)->setCheckState(pagamento_.contas()[linha].cb ? Qt::Checked : Qt::Unchecked);
    mostraTotais();
}

void TFrmCadPagamento::menuContas(const QPoint& p) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Desmarcar todas"), this, [this] {
        pagamento_.marcaTodas(false);
        mostraContas();
    });
    menu.addAction(QStringLiteral("Marcar somente contas em atraso"), this, [this] {
        pagamento_.marcaAtrasadas();
        mostraContas();
    });
    menu.addAction(QStringLiteral("Marcar todas"), this, [this] {
        pagamento_.marcaTodas(true);
        mostraContas();
    });
    // Uses the row under the cursor, or the current row when there is none. A value of -1 disables
    // the two account actions below.
    const int linha = contas_->rowAt(p.y()) >= 0 ? contas_->rowAt(p.y()) : contas_->currentRow();
    QAction* alterar = menu.addAction(QStringLiteral("Alterar conta"), this, [this, linha] { alteraConta(linha); });
    QAction* origem = menu.addAction(QStringLiteral("Exibir origem da conta"), this, [this, linha] { exibeOrigemConta(linha); });
    alterar->setEnabled(linha >= 0 && linha < pagamento_.contas().size());
    origem->setEnabled(alterar->isEnabled());
    menu.addSeparator();
    // The action's object name is the same key that desconto checks for access.
    QAction* d = menu.addAction(QStringLiteral("Aplicar desconto nas contas selecionadas"), this, &TFrmCadPagamento::desconto);
    d->setObjectName(QStringLiteral("Aplicardescontonascontasselecionadas1"));
    menu.exec(contas_->viewport()->mapToGlobal(p));
}

void TFrmCadPagamento::alteraConta(int linha) {
    if (linha < 0 || linha >= pagamento_.contas().size())
        return;
    TFrmContas::instancia().abreConta(pagamento_.contas()[linha].id, false);
    // What the editor changed comes back into the list, and into the totals when the account is marked.
    pagamento_.releConta(linha);
    mostraContas();
}

void TFrmCadPagamento::exibeOrigemConta(int linha) {
    if (linha < 0 || linha >= pagamento_.contas().size())
        return;
    TFrmContas::instancia().exibeOrigem(pagamento_.contas()[linha].id);
}

void TFrmCadPagamento::novaLinha() {
    // pagamento_ fills the new line and may refuse it, in which case no editor opens. Index -1
    // tells the editor this is a new line.
    LinhaPagamento l;
    if (!pagamento_.novaLinha(l))
        return;
    TFrmCadValPg janela(pagamento_, l, -1, this);
    if (janela.exec() == QDialog::Accepted)
        mostraLinhas();
}

void TFrmCadPagamento::editaLinha(int indice) {
    if (indice < 0 || indice >= pagamento_.linhas().size())
        return;
    // The editor keeps its own copy of the line, so Cancela leaves the list unchanged.
    TFrmCadValPg janela(pagamento_, pagamento_.linhas()[indice], indice, this);
    if (janela.exec() == QDialog::Accepted)
        mostraLinhas();
}

void TFrmCadPagamento::excluiLinha() {
    const int linha = linhas_->currentRow();
    if (linha < 0 || linha >= pagamento_.linhas().size())
        return;
    // Nothing is removed unless the question is answered yes.
    if (!sessao().dialogos->pergunta(QStringLiteral("Confirma a exclusão do pagamento selecionado?"), QStringLiteral("Confirmação"), true))
        return;
    pagamento_.excluiLinha(linha);
    mostraLinhas();
}

void TFrmCadPagamento::desconto() {
    // The right is checked on each call, whether it comes from F4 or from the menu.
    if (!VerificaAcesso(QStringLiteral("Aplicardescontonascontasselecionadas1"), QStringLiteral("FrmCadPagamento"))) {
        Informa(QStringLiteral("Você não tem acesso a esta função!"));
        return;
    }
    if (!pagamento_.podeDescontar())
        return;
    TFrmCadDesconto janela(pagamento_, this);
    if (janela.exec() == QDialog::Accepted)
        mostraContas();
}

void TFrmCadPagamento::dataMudou() {
    const QDate d = data_->date();
    // A date that is not yet valid is ignored, which leaves the previous date and Confirma state
    // as they were.
    if (!d.isValid())
        return;
    pagamento_.defineData(d);
    const bool fechado = pagamento_.diaFechado(d);
    // The warning appears only when Confirma goes from enabled to disabled, so editing again on
    // the same closed day does not repeat it.
    if (fechado && confirma_->isEnabled())
        Informa(QStringLiteral("ATENÇÃO: o caixa já foi fechado para a data do pagamento! O pagamento não pode ser alterado!"));
    confirma_->setEnabled(!fechado);
}

void TFrmCadPagamento::confirma() {
    if (!data_->date().isValid()) {
        Informa(QStringLiteral("Informe uma data válida para o pagamento!"));
        return;
    }
    // Passes the date again so the booking uses exactly what is on screen.
    pagamento_.defineData(data_->date());
    if (pagamento_.confirma()) {
        accept();
        return;
    }
    // After a failed attempt both tables are redrawn, so they show pagamento_ as it now stands.
    mostraContas();
    mostraLinhas();
}
