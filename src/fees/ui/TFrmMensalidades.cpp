/*
 * The fee list screen, one shared window. It lists fees for the chosen associate, or for everyone
 * when none is chosen, and it offers to generate missing fees before each load. It edits through
 * TFrmCadMensalidade and runs bulk tools from its Ferramentas menu. Payment, reversal and boleto
 * actions go through GanchosMensalidades hooks and are enabled only when those hooks are set. Bulk
 * work runs through executa, which logs database errors and then reloads the list at the same fee.
 */
#include "TFrmMensalidades.h"

#include "Auditoria.h"
#include "CadastroMensalidade.h"
#include "CampoPesquisa.h"
#include "ContextoMensalidades.h"
#include "Dialogos.h"
#include "Erro.h"
#include "GanchosMensalidades.h"
#include "GanchosTelas.h"
#include "GeracaoMensalidades.h"
#include "MensalidadesEmLote.h"
#include "ModeloLista.h"
#include "ReajusteMensalidades.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmAlteraVencimento.h"
#include "TFrmCadMensalidade.h"

#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

DescricaoLista descricaoMensalidades(TFrmMensalidades* janela) {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmMensalidades");
    d.titulo = QStringLiteral("Mensalidades");
    d.tabela = QStringLiteral("mensalidades");
    d.rotulo = QStringLiteral("mensalidade");
    d.campoBusca = QStringLiteral("descricao");
    d.menuRelatorios = QStringLiteral("MenuMensalidade");
    // The list starts unfiltered. Carregar replaces this query with one for the chosen associate.
    d.sql = CadastroMensalidade::consultaLista(0);
    // The list publishes the selected fee, or no fee when the id is not positive.
    d.publicaContexto = [](qint64 id) { PublicaMensalidadeAtual(id > 0 ? std::optional<qint64>(id) : std::nullopt); };
    d.colunas = {{QStringLiteral("dreferencia"), QStringLiteral("Referência"), -1, false},
                 {QStringLiteral("vencimento"), QStringLiteral("Vencimento"), -1, false},
                 {QStringLiteral("descricao"), QStringLiteral("Descrição"), 280, false},
                 {QStringLiteral("Desconto"), QStringLiteral("Desconto"), -1, true},
                 {QStringLiteral("usuario"), QStringLiteral("Usuário auto. desconto"), -1, false},
                 {QStringLiteral("valor"), QStringLiteral("Valor total"), -1, true},
                 {QStringLiteral("dstatus"), QStringLiteral("Status"), -1, false},
                 {QStringLiteral("datapagamento"), QStringLiteral("Data paga."), -1, false}};
    // Each button has a shortcut key and an action name. showEvent uses the F4 name to enable or
    // disable payment.
    d.botoes = {{QStringLiteral("[F4] Pagamento"), {}, Qt::Key_F4, [janela] { janela->Pagamento(); },
                 QStringLiteral("ToolButton4")},
                {QStringLiteral("Atualizar [F5]"), {}, Qt::Key_F5, [janela] { janela->Atualizar(); },
                 QStringLiteral("ToolButton5")}};
    d.exclusao = &CadastroMensalidade::exclui;
    return d;
}

} // namespace

// The associate box is placed at index 1 of the base list's vertical layout.
TFrmMensalidades::TFrmMensalidades(QWidget* parent) : JanelaLista(descricaoMensalidades(this), parent) {
    resize(960, 560);

    auto* caixa = new QGroupBox(QStringLiteral(" Associado: "), this);
    caixa->setObjectName(QStringLiteral("GroupBox1"));
    auto* lc = new QHBoxLayout(caixa);
    associado_ = new CampoPesquisa(QStringLiteral("campo_associado"), caixa);
    // Returning true lets the lookup open on CadastroMensalidade's associate list, searched by
    // name.
    associado_->prepara = [](Localizacao& loc) {
        loc.ConsultaLista = CadastroMensalidade::consultaAssociados();
        loc.Campo = QStringLiteral("Nome");
        loc.MensagemVazio = QStringLiteral("Não existem associados cadastrados!");
        return true;
    };
    associado_->escolhido = [this](qint64 id) { EscolheAssociado(id); };
    lc->addWidget(associado_);
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, caixa);

    QMenu* ferramentas = adicionaMenu(QStringLiteral("Ferramentas"), QStringLiteral("Ferramentas1"));
    // Adds one Ferramentas item whose object name lets showEvent and the access checks find it.
    const auto novoItem = [&](const QString& texto, const QString& nome, void (TFrmMensalidades::*acao)()) {
        QAction* a = ferramentas->addAction(texto);
        a->setObjectName(nome);
        connect(a, &QAction::triggered, this, acao);
    };
    novoItem(QStringLiteral("Gerar mensalidades para o associado atual"), QStringLiteral("Gerarassociadoatual1"),
             &TFrmMensalidades::GeraAssociadoAtual);
    novoItem(QStringLiteral("Gerar mensalidades para todos os associados"), QStringLiteral("Gerartodos1"),
             &TFrmMensalidades::GeraTodos);
    ferramentas->addSeparator();
    novoItem(QStringLiteral("Alterar data de vencimento de várias mensalidades"), QStringLiteral("Alterarvencimentos1"),
             &TFrmMensalidades::AlteraVencimentos);
    novoItem(QStringLiteral("Excluir mensalidades (não pagas) por data de vencimento"),
             QStringLiteral("Excluirporvencimento1"), &TFrmMensalidades::ExcluiPorVencimento);
    ferramentas->addSeparator();
    novoItem(QStringLiteral("Reajustar valor de mensalidades não pagas (exibidas)"), QStringLiteral("Reajustarexibidas1"),
             &TFrmMensalidades::ReajustaExibidas);
    novoItem(QStringLiteral("Reajustar valor de mensalidades não pagas (todas)"), QStringLiteral("Reajustartodas1"),
             &TFrmMensalidades::ReajustaTodas);
    ferramentas->addSeparator();
    novoItem(QStringLiteral("Estornar pagamento de mensalidade"), QStringLiteral("Estornarpagamento1"),
             &TFrmMensalidades::EstornaPagamento);
    ferramentas->addSeparator();
    novoItem(QStringLiteral("Gerar boletos do mês"), QStringLiteral("Gerarboletos1"), &TFrmMensalidades::GeraBoletosMes);
    novoItem(QStringLiteral("Gerar boleto da mensalidade selecionada"), QStringLiteral("Gerarboletoselecionada1"),
             &TFrmMensalidades::GeraBoletoSelecionada);
}

// The QPointer is null once the window is deleted, so the next call builds a new one. The window
// is released at application quit.
TFrmMensalidades& TFrmMensalidades::instancia() {
    static QPointer<TFrmMensalidades> janela;
    if (!janela) {
        janela = new TFrmMensalidades;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

JanelaCadastro* TFrmMensalidades::criaEdicao() {
    auto* c = new TFrmCadMensalidade(this);
    // IdAssociado is read when a new fee starts, so it follows the associate chosen at that
    // moment.
    c->aoNovo = [this](Registro& r) { CadastroMensalidade::preparaNova(r, IdAssociado); };
    return c;
}

TFrmCadMensalidade* TFrmMensalidades::cadastro() {
    return static_cast<TFrmCadMensalidade*>(edicao());
}

// Created on first use as a child of this window, then reused.
TFrmAlteraVencimento* TFrmMensalidades::promptVencimento() {
    if (!vencimento_)
        vencimento_ = new TFrmAlteraVencimento(this);
    return vencimento_;
}

void TFrmMensalidades::showEvent(QShowEvent* e) {
    // Runs only for shows the program asks for, not for ones the window system sends. It refreshes
    // the associate shown and the hook-dependent actions, since hooks may be set after
    // construction.
    if (!e->spontaneous()) {
        associado_->mostra(IdAssociado > 0 ? Sql::valor(QStringLiteral("select nome from pessoas where id=?"),
                                                        {IdAssociado})
                                                 .toString()
                                           : QString());
        acao(QStringLiteral("ToolButton4"))->setEnabled(bool(ganchosMensalidades().abrePagamento));
        acao(QStringLiteral("Estornarpagamento1"))->setEnabled(bool(ganchosMensalidades().estornaPagamento));
        acao(QStringLiteral("Gerarboletos1"))->setEnabled(bool(ganchosMensalidades().geraBoletos));
        acao(QStringLiteral("Gerarboletoselecionada1"))->setEnabled(bool(ganchosMensalidades().geraBoletos));
    }
    JanelaLista::showEvent(e);
}

// Closing forgets the associate, so a later opening starts unfiltered unless the caller sets one.
void TFrmMensalidades::done(int r) {
    JanelaLista::done(r);
    IdAssociado = 0;
}

// The generation offer comes first, so fees it creates appear in this load. An error there is
// logged and the list still loads.
void TFrmMensalidades::Carregar() {
    try {
        GeracaoMensalidades::ofereceGeracao(IdAssociado);
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmMensalidades"), QStringLiteral("ErroBanco"), e.texto()});
    }
    descricao().sql = CadastroMensalidade::consultaLista(IdAssociado);
    JanelaLista::Carregar();
}

void TFrmMensalidades::EscolheAssociado(qint64 id) {
    // An id that the people view does not return changes nothing, and the current filter stays.
    QSqlQuery q = Sql::executa(QStringLiteral("select id, ccodigo, nome from cpessoas where id=?"), {id});
    if (!q.next())
        return;
    IdAssociado = id;
    // Shown as "[code] name".
    associado_->mostra(QStringLiteral("[") + q.value(1).toString() + QStringLiteral("] ") + q.value(2).toString());
    Carregar();
}

// The selected id is taken before running, so the list can return to that fee after a reload. The
// reload happens even when f throws Erro. Other exceptions are not caught here.
void TFrmMensalidades::executa(const std::function<void()>& f) {
    const qint64 id = idAtual();
    try {
        f();
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmMensalidades"), QStringLiteral("ErroBanco"), e.texto()});
    }
    atualizaEPosiciona(id);
}

// New fees belong to an associate, so an unfiltered list refuses and focuses the associate lookup.
void TFrmMensalidades::Novo() {
    if (IdAssociado <= 0) {
        sessao().dialogos->informacao(QStringLiteral("Selecione um associado antes de cadastrar mensalidades!"));
        associado_->setFocus();
        return;
    }
    if (!verifica(QStringLiteral("ToolButton1")))
        return;
    cadastro()->novo();
}

void TFrmMensalidades::Pagamento() {
    // An empty list or an unset hook does nothing. The list reloads only when the payment window
    // confirmed.
    if (modelo()->rowCount() == 0 || !ganchosMensalidades().abrePagamento)
        return;
    const qint64 id = idAtual();
    if (ganchosMensalidades().abrePagamento(id))
        atualizaEPosiciona(id);
}

void TFrmMensalidades::Atualizar() {
    atualizaEPosiciona(idAtual());
}

void TFrmMensalidades::GeraAssociadoAtual() {
    executa([this] { GeracaoMensalidades::geraAssociadoAtual(IdAssociado); });
}

void TFrmMensalidades::GeraTodos() {
    executa([] { GeracaoMensalidades::geraTodosAssociados(); });
}

void TFrmMensalidades::AlteraVencimentos() {
    if (!verifica(QStringLiteral("ToolButton2")))
        return;
    // The prompt is reused, so its dates are re-seeded by its own executa on each opening.
    TFrmAlteraVencimento* p = promptVencimento();
    if (!p->executa())
        return;
    executa([p] { MensalidadesEmLote::alteraVencimentos(p->atual(), p->novo()); });
}

void TFrmMensalidades::ExcluiPorVencimento() {
    if (!verifica(QStringLiteral("ToolButton3")))
        return;
    executa([] { MensalidadesEmLote::excluiPorVencimento(); });
}

void TFrmMensalidades::ReajustaExibidas() {
    executa([this] { ReajusteMensalidades::ReajustaMensalidades(ReajusteMensalidades::Forma::Exibidas, IdAssociado); });
}

void TFrmMensalidades::ReajustaTodas() {
    executa([] { ReajusteMensalidades::ReajustaMensalidades(ReajusteMensalidades::Forma::Todas); });
}

void TFrmMensalidades::EstornaPagamento() {
    if (modelo()->rowCount() == 0 || !ganchosMensalidades().estornaPagamento)
        return;
    // Reloads only when the reversal succeeded, positioned on the same fee.
    if (ganchosMensalidades().estornaPagamento(idAtual()))
        atualizaEPosiciona(idAtual());
}

void TFrmMensalidades::GeraBoletosMes() {
    if (!ganchosMensalidades().geraBoletos || !verifica(QStringLiteral("Gerarboletos1")))
        return;
    // The user picks a day, today by default. Cancelling gives no date and stops here.
    const auto dia = sessao().dialogos->pedeData(sessao().relogio.hoje());
    if (!dia)
        return;
    // An empty fee list asks for every open fee of the chosen day's month.
    executa([&dia] { ganchosMensalidades().geraBoletos(*dia, {}); });
}

void TFrmMensalidades::GeraBoletoSelecionada() {
    if (modelo()->rowCount() == 0 || !ganchosMensalidades().geraBoletos || !verifica(QStringLiteral("Gerarboletos1")))
        return;
    const qint64 id = idAtual();
    // An invalid date with one id asks for just the selected fee's boleto.
    executa([id] { ganchosMensalidades().geraBoletos(QDate(), {id}); });
}
