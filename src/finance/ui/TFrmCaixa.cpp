/*
 * Builds the cash movement list window on JanelaLista. A static description gives the base the
 * table, columns and three extra toolbar buttons, and the constructor adds a day field and a total
 * label under the toolbar. The chosen day drives the screen: Carregar asks the Caixa engine for
 * that day's query and binds, reloads the base list, then sets the title and total. New, change,
 * opening and closing all open the TFrmCadCaixa dialog through edita, which afterwards repositions
 * or reloads the list. instancia keeps a single window, deleted when the application quits.
 */
#include "TFrmCaixa.h"

#include "CaixaData.h"
#include "Dialogos.h"
#include "GanchosTelas.h"
#include "Sessao.h"
#include "TFrmCadCaixa.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QHBoxLayout>

// Called from the constructor's initializer list with a window that is not yet built. The button
// lambdas only store the pointer and use it when a button is pressed, after construction has
// finished.
DescricaoLista TFrmCaixa::descreve(TFrmCaixa* janela) {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmCaixa");
    d.titulo = QStringLiteral("Movimento de caixa");
    d.tabela = QStringLiteral("caixa");
    d.campoBusca = QStringLiteral("origem");
    d.rotulo = QStringLiteral("lançamento");
    d.menuRelatorios = QStringLiteral("MenuCaixa");
    d.colunas = {{QStringLiteral("codigo"), QStringLiteral("Código"), 60},
                 {QStringLiteral("tipo"), QStringLiteral("Tipo"), 60},
                 {QStringLiteral("tipoorigem"), QStringLiteral("Origem do lançamento"), 140},
                 {QStringLiteral("origem"), QStringLiteral("Pessoa / fornecedor"), 180},
                 {QStringLiteral("descricao"), QStringLiteral("Descrição"), 220},
                 {QStringLiteral("valor"), QStringLiteral("Valor"), 90, true},
                 {QStringLiteral("contabilizado"), QStringLiteral("Contabilizado"), 90, true},
                 {QStringLiteral("planocontas"), QStringLiteral("Plano de contas"), 160},
                 {QStringLiteral("usuario"), QStringLiteral("Usuário"), 100}};
    // With no row selected the id is zero or negative, and 0 is published as the current cash id.
    d.publicaContexto = [](qint64 id) { sessao().contexto.IdCaixaAtual = id > 0 ? id : 0; };
    // The names ToolButton4 and ToolButton5 are what the constructor looks up through acao when it
    // disables opening and closing.
    d.botoes = {{QStringLiteral("Abertura [F4]"), QStringLiteral("ToolButton4"), Qt::Key_F4, [janela] { janela->abertura(); }},
                {QStringLiteral("Fechamento [F5]"), QStringLiteral("ToolButton5"), Qt::Key_F5, [janela] { janela->fechamento(); }},
                {QStringLiteral("Atualizar [F6]"), QString(), Qt::Key_F6, [janela] { janela->Carregar(); },
                 QStringLiteral("ToolButton6"), QStyle::SP_BrowserReload}};
    return d;
}

// The base is built first, so descreve cannot read dia_. The day starts as today from the session
// clock.
TFrmCaixa::TFrmCaixa(QWidget* pai) : JanelaLista(descreve(this), pai), dia_(sessao().relogio.hoje()) {
    setObjectName(QStringLiteral("FrmCaixa"));
    // The day and its total on a line of their own under the toolbar.
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Movimento do dia:"), this));
    campoDia_ = new CaixaData(this);
    campoDia_->setObjectName(QStringLiteral("DataMovimento"));
    campoDia_->setDate(dia_);
    campoDia_->setMaximumWidth(100);
    linha->addWidget(campoDia_);
    linha->addStretch();
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("total"));
    linha->addWidget(total_);
    // The row goes in at index 1 of the base's vertical layout, just under its first item. If the
    // layout is not a QVBoxLayout the row is not inserted, though its widgets stay parented to the
    // window.
    if (auto* l = qobject_cast<QVBoxLayout*>(layout()))
        l->insertLayout(1, linha);
    // Only a valid date that differs from the current day calls defineDia. A field left unchanged,
    // or holding an invalid date, does not trigger a reload.
    connect(campoDia_, &QLineEdit::editingFinished, this, [this] {
        if (campoDia_->date().isValid() && campoDia_->date() != dia_)
            defineDia(campoDia_->date());
    });
    // When the engine reports that the cash is not controlled, opening and closing are disabled.
    // acao must find both actions under these names.
    if (!caixa_.controla()) {
        acao(QStringLiteral("ToolButton4"))->setEnabled(false);
        acao(QStringLiteral("ToolButton5"))->setEnabled(false);
    }
}

// QPointer becomes null once the window is deleted, so a later call builds a fresh window instead
// of returning a dangling one.
TFrmCaixa& TFrmCaixa::instancia() {
    static QPointer<TFrmCaixa> janela;
    if (!janela) {
        janela = new TFrmCaixa;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

// Also writes the date into the field, so callers from other screens keep the field in step with
// dia_.
void TFrmCaixa::defineDia(const QDate& dia) {
    dia_ = dia;
    campoDia_->setDate(dia);
    Carregar();
}

// The SQL and binds must be placed in the description before the base Carregar runs the query. The
// title and the total label are then rebuilt for the same day, with the amount formatted to the
// session's monetary decimals.
void TFrmCaixa::Carregar() {
    const Caixa::Consulta c = caixa_.lista(dia_);
    descricao().sql = c.sql;
    descricao().binds = c.binds;
    JanelaLista::Carregar();
    setWindowTitle(Caixa::titulo(dia_));
    total_->setText(caixa_.rotuloTotal() + QStringLiteral(" ") +
                    caixa_.total(dia_).formata(sessao().DecimaisMonetarios));
}

// On accept, the list reloads and is positioned on the saved movement's id. On any other result it
// is only reloaded.
void TFrmCaixa::edita(const LancamentoCaixa& l, const QString& somenteLeitura) {
    TFrmCadCaixa janela(l, somenteLeitura, this);
    if (janela.exec() == QDialog::Accepted)
        atualizaEPosiciona(janela.lancamento().id);
    else
        Carregar();
}

// Checks the rights for the "new" button first, then asks the engine whether the day accepts a new
// movement. The new movement is dated on the current day and has no read-only reason.
void TFrmCaixa::Novo() {
    if (!verifica(QStringLiteral("ToolButton1")) || !caixa_.podeNovo(dia_))
        return;
    edita(LancamentoCaixa::novo(dia_), {});
}

// An id of zero or less means no row is selected. A loaded id of 0 means the movement was not
// found. A non-empty reason is shown to the user and then passed on, so the editor still opens,
// but read-only.
void TFrmCaixa::Alterar() {
    const qint64 id = idAtual();
    if (id <= 0 || !verifica(QStringLiteral("ToolButton2")))
        return;
    const LancamentoCaixa l = LancamentoCaixa::carrega(id);
    if (l.id == 0)
        return;
    const QString motivo = caixa_.somenteLeitura(id);
    if (!motivo.isEmpty())
        sessao().dialogos->informacao(motivo);
    edita(l, motivo);
}

// Rights, the engine's podeExcluir, the user's confirmation and the password check run in that
// order. Any refusal returns before anything is deleted.
void TFrmCaixa::Excluir() {
    const qint64 id = idAtual();
    if (id <= 0 || !verifica(QStringLiteral("ToolButton3")) || !caixa_.podeExcluir(id))
        return;
    if (!sessao().dialogos->pergunta(QStringLiteral("Confirma a exclusão do lançamento selecionado?")) || !ConfirmaSenha())
        return;
    caixa_.exclui(id);
    Carregar();
}

// An empty optional means no opening was created. Otherwise the list moves to the new movement
// before its editor opens, and edita repositions it again afterwards.
void TFrmCaixa::abertura() {
    if (const auto id = caixa_.abertura(dia_)) {
        atualizaEPosiciona(*id);
        edita(LancamentoCaixa::carrega(*id), {});
    }
}

void TFrmCaixa::fechamento() {
    if (const auto id = caixa_.fechamento(dia_)) {
        atualizaEPosiciona(*id);
        edita(LancamentoCaixa::carrega(*id), {});
    }
}
