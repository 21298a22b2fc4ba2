/*
 * Shows the movements of one bank account in a list window. The constructor adds an account box
 * and a period box above the grid, and a "Ferramentas" menu. showEvent fills the account box from
 * the active accounts and restores the stored period. Carregar rebuilds the description's SQL,
 * binds and title from IdConta and the period, then hands off to the base list. Changes go through
 * a TFrmCadMovimento made by criaEdicao. Alterar, Excluir and Reativar first ask MovimentosConta
 * whether the selected movement may change. Carregar does nothing until showEvent has set
 * exibindo_.
 */
#include "TFrmMovimentoConta.h"

#include "Avisos.h"
#include "GanchosBancos.h"
#include "GanchosTelas.h"
#include "ModeloLista.h"
#include "MovimentosConta.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmCadMovimento.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

DescricaoLista descricaoMovimentos() {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmMovimentoConta");
    d.titulo = QStringLiteral("Movimento de conta");
    d.tabela = QStringLiteral("movimento_contas");
    d.rotulo = QStringLiteral("movimento");
    d.colunas = {{QStringLiteral("data"), QStringLiteral("Data"), 90, false},
                 {QStringLiteral("tipo"), QStringLiteral("Tipo"), 100, false},
                 {QStringLiteral("codigo"), QStringLiteral("Código / Documento"), 130, false},
                 {QStringLiteral("descricao"), QStringLiteral("Descrição / histórico"), 280, false},
                 {QStringLiteral("cvalor"), QStringLiteral("Valor"), 110, true},
                 {QStringLiteral("cimportado"), QStringLiteral("Importado"), 70, false},
                 {QStringLiteral("cstatus"), QStringLiteral("Status"), 80, false}};
    return d;
}

} // namespace

TFrmMovimentoConta::TFrmMovimentoConta(QWidget* parent) : JanelaLista(descricaoMovimentos(), parent) {
    // The button keeps its object name "ToolButton3", which is the name access checks use, while
    // its text says "Cancelar" because Excluir cancels movements.
    acao(QStringLiteral("ToolButton3"))->setText(QStringLiteral("Cancelar [F3]"));
    conta_ = new QComboBox(this);
    conta_->setObjectName(QStringLiteral("ComboConta"));
    conta_->setMinimumWidth(260);
    periodo_ = new QComboBox(this);
    periodo_->setObjectName(QStringLiteral("ComboPeriodo"));
    periodo_->addItems({QStringLiteral("últimos 30 dias"), QStringLiteral("últimos 60 dias"),
                        QStringLiteral("últimos seis meses"), QStringLiteral("último ano"), QStringLiteral("todos")});
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Conta:"), this));
    linha->addWidget(conta_, 1);
    linha->addSpacing(12);
    linha->addWidget(new QLabel(QStringLiteral("Exibir movimento:"), this));
    linha->addWidget(periodo_);
    // The filter row goes in as the second item of the base vertical layout. If the base layout is
    // not a QVBoxLayout, the row is not inserted.
    if (auto* l = qobject_cast<QVBoxLayout*>(layout()))
        l->insertLayout(1, linha);
    // activated fires only on a user's choice, not on setCurrentIndex. Filling the box in
    // showEvent therefore does not reload by itself.
    connect(conta_, &QComboBox::activated, this, [this] {
        IdConta = conta_->currentData().toLongLong();
        Carregar();
    });
    // The chosen index is stored through MovimentosConta::gravaPeriodo, so the next showEvent can
    // restore it with periodoGravado.
    connect(periodo_, &QComboBox::activated, this, [this](int i) {
        MovimentosConta::gravaPeriodo(i);
        Carregar();
    });

    QMenu* ferramentas = adicionaMenu(QStringLiteral("Ferramentas"), QStringLiteral("Ferramentas1"));
    QAction* reativar = ferramentas->addAction(QStringLiteral("Reativar movimento"));
    reativar->setObjectName(QStringLiteral("Reativarmovimento1"));
    connect(reativar, &QAction::triggered, this, [this] { Reativar(); });
    QAction* importar = ferramentas->addAction(QStringLiteral("Importar de arquivo OFX"));
    importar->setObjectName(QStringLiteral("ImportardearquivoOFX1"));
    connect(importar, &QAction::triggered, this, [this] { importa(); });
    resize(900, 540);
}

TFrmMovimentoConta& TFrmMovimentoConta::instancia() {
    // QPointer becomes null once the window is deleted (at aboutToQuit through deleteLater). A
    // later call then builds a new window instead of returning a dangling reference.
    static QPointer<TFrmMovimentoConta> janela;
    if (!janela) {
        janela = new TFrmMovimentoConta;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

JanelaCadastro* TFrmMovimentoConta::criaEdicao() {
    auto* c = new TFrmCadMovimento(this);
    // IdConta is read when a new record is prepared, not when the editor is created, so an account
    // switched later still applies.
    c->aoNovo = [this](Registro& r) { MovimentosConta::preparaNovo(r, IdConta, sessao().relogio.hoje()); };
    return c;
}

TFrmCadMovimento* TFrmMovimentoConta::cadastro() {
    return static_cast<TFrmCadMovimento*>(edicao());
}

void TFrmMovimentoConta::showEvent(QShowEvent* e) {
    // Only shows requested by the program re-read the accounts. A show coming from the window
    // system, such as restoring a minimized window, keeps the box as it was.
    if (!e->spontaneous()) {
        exibindo_ = true;
        conta_->clear();
        QSqlQuery q = Sql::executa(QStringLiteral("select id, descricao from ccontas_banco where status=1 "
                                                  "order by banco, idtipo, agencia, conta"));
        while (q.next())
            conta_->addItem(Sql::texto(q.value(1)), q.value(0).toLongLong());
        // findData gives -1 when IdConta is 0 or is not among the active accounts. The box then
        // shows nothing and IdConta is reset to 0, which Novo and importa treat as no account.
        conta_->setCurrentIndex(conta_->findData(IdConta));
        if (conta_->currentIndex() < 0)
            IdConta = 0;
        periodo_->setCurrentIndex(MovimentosConta::periodoGravado());
        if (QAction* a = acao(QStringLiteral("ImportardearquivoOFX1")))
            a->setVisible(bool(ganchosBancos().importaOfx));
    }
    JanelaLista::showEvent(e);
}

void TFrmMovimentoConta::Carregar() {
    // Before the first show, or with no period chosen, there is nothing to query.
    if (!exibindo_ || periodo_->currentIndex() < 0)
        return;
    const QDate hoje = sessao().relogio.hoje();
    QVariantList binds;
    // inicio turns the period index into a start date for this account. consulta returns the SQL
    // and fills binds. Both are stored in the description that the base Carregar reads.
    descricao().sql = MovimentosConta::consulta(IdConta, MovimentosConta::inicio(IdConta, periodo_->currentIndex(), hoje),
                                                hoje, binds);
    descricao().binds = binds;
    // The title is reset on every load so the account suffix does not pile up across reloads.
    descricao().titulo = QStringLiteral("Movimento de conta");
    QSqlQuery q = Sql::executa(QStringLiteral("select banco, agencia, conta from ccontas_banco where id=?"), {IdConta});
    // With IdConta 0 or an unknown id no row comes back, and the title stays "Movimento de conta".
    if (q.next())
        descricao().titulo += QStringLiteral(" - ") + Sql::texto(q.value(0)) + QStringLiteral(" / ") + Sql::texto(q.value(1))
                              + QStringLiteral(" / ") + Sql::texto(q.value(2));
    setWindowTitle(descricao().titulo);
    // Without an account there are no balance lines either.
    modelo()->defineFixas(IdConta > 0 ? 1 : 0, IdConta > 0 ? 1 : 0);
    JanelaLista::Carregar();
}

void TFrmMovimentoConta::Novo() {
    // IdConta is 0 when no account is chosen or the chosen one is no longer active.
    if (IdConta <= 0) {
        Informa(QStringLiteral("Selecione uma conta antes de cadastrar movimentos!"));
        return;
    }
    JanelaLista::Novo();
}

void TFrmMovimentoConta::Alterar() {
    if (modelo()->rowCount() == 0)
        return;
    bool parcial = false;
    // recusaAlteracao returns a refusal text when the movement cannot be changed. It sets parcial
    // when the movement may only be changed as a payment.
    if (const auto recusa = MovimentosConta::recusaAlteracao(idAtual(), &parcial)) {
        Informa(*recusa);
        return;
    }
    if (parcial)
        Informa(MovimentosConta::avisoPagamento());
    // The flag is set only around the base Alterar and cleared afterwards, so a later edit or Novo
    // does not inherit it.
    cadastro()->DoPagamento = parcial;
    JanelaLista::Alterar();
    cadastro()->DoPagamento = false;
}

void TFrmMovimentoConta::Excluir() {
    if (modelo()->rowCount() == 0)
        return;
    if (const auto recusa = MovimentosConta::recusaCancelamento(idAtual())) {
        Informa(*recusa);
        return;
    }
    // mudaLinhaAtual gets the control name used for access and the action to run on the current
    // row's id. cancela asks for the password through ConfirmaSenha.
    mudaLinhaAtual(QStringLiteral("ToolButton3"), [](qint64 id) { return MovimentosConta::cancela(id, ConfirmaSenha); });
}

void TFrmMovimentoConta::Reativar() {
    if (modelo()->rowCount() == 0)
        return;
    // Only rows whose status column reads "Cancelado" after trimming can be reactivated.
    if (modelo()->valor(linhaAtual(), QStringLiteral("cstatus")).toString().trimmed() != QLatin1String("Cancelado")) {
        Informa(QStringLiteral("O registro não esta cancelado!"));
        return;
    }
    mudaLinhaAtual(QStringLiteral("Reativarmovimento1"), [](qint64 id) { return MovimentosConta::reativa(id, ConfirmaSenha); });
}

void TFrmMovimentoConta::importa() {
    // The import silently does nothing when there is no importer, no account, or no access to the
    // action.
    if (!ganchosBancos().importaOfx || IdConta <= 0 || !verifica(QStringLiteral("ImportardearquivoOFX1")))
        return;
    // The list is reloaded, keeping the current row, only when the importer reports success.
    if (ganchosBancos().importaOfx(IdConta))
        reexibe(idAtual());
}
