/*
 * Builds the payables and receivables list on JanelaLista. It adds a page tab bar, a hidden filter
 * bar that filters by date or by creditor/debtor, and the Exibir and Ferramentas menus. All of the
 * window's choices live in one FiltroContas value: showEvent reloads it from storage but keeps the
 * current date, done writes it back, and Carregar turns it into the SQL and binds for the base
 * list. While exibindo_ is set, Carregar and the tab slots do nothing, so restoring the widgets
 * causes no reloads. Paying and reversing go through optional ganchosContas hooks, and editing
 * goes through a TFrmCadConta made by criaEdicao.
 */
#include "TFrmContas.h"

#include "Acesso.h"
#include "Auditoria.h"
#include "CadastroConta.h"
#include "CaixaData.h"
#include "CampoPesquisa.h"
#include "Dialogos.h"
#include "Erro.h"
#include "GanchosContas.h"
#include "ModeloLista.h"
#include "PintaAtraso.h"
#include "ReajusteMensalidades.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmCadConta.h"
#include "TFrmCadMensalidade.h"
#include "TFrmMensalidades.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// receber swaps the fifth column and its heading between pessoa/Pessoa and fornecedor/Fornecedor.
// Every other column is the same on both pages.
QList<ColunaLista> colunas(bool receber) {
    return {{QStringLiteral("ccodigo"), QStringLiteral("Código"), -1, false},
            {QStringLiteral("data"), QStringLiteral("Data"), -1, false},
            {QStringLiteral("vencimento"), QStringLiteral("Vencimento"), -1, false},
            {QStringLiteral("tipoorigem"), QStringLiteral("Tipo de origem"), -1, false},
            {receber ? QStringLiteral("pessoa") : QStringLiteral("fornecedor"),
             receber ? QStringLiteral("Pessoa") : QStringLiteral("Fornecedor"), 220, false},
            {QStringLiteral("valor"), QStringLiteral("Valor"), -1, true},
            {QStringLiteral("multa"), QStringLiteral("Multa"), -1, true},
            {QStringLiteral("juros"), QStringLiteral("Juros"), -1, true},
            {QStringLiteral("desconto"), QStringLiteral("Desconto"), -1, true},
            {QStringLiteral("total"), QStringLiteral("Total"), -1, true},
            {QStringLiteral("valorpago"), QStringLiteral("Valor pago"), -1, true},
            {QStringLiteral("saldo"), QStringLiteral("Saldo"), -1, true},
            {QStringLiteral("dstatus"), QStringLiteral("Status"), -1, false},
            {QStringLiteral("datapagamento"), QStringLiteral("Pago em"), -1, false},
            {QStringLiteral("descricao"), QStringLiteral("Descrição"), 240, false}};
}

// Describes the payables page: payables columns with fornecedor as the search field. showEvent and
// mudaPagina replace these for receivables. No SQL is set here, because Carregar builds it from
// the filter each time. Deletion goes to CadastroConta::exclui.
DescricaoLista descricaoContas(TFrmContas* janela) {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmContas");
    d.titulo = QStringLiteral("Contas a pagar / receber");
    d.tabela = QStringLiteral("contas");
    d.rotulo = QStringLiteral("conta");
    d.campoBusca = QStringLiteral("fornecedor");
    d.menuRelatorios = QStringLiteral("MenuContas");
    d.colunas = colunas(false);
    d.botoes = {{QStringLiteral("Pagamento [F4]"), {}, Qt::Key_F4, [janela] { janela->Pagamento(); },
                 QStringLiteral("ToolButton4")},
                {QStringLiteral("Atualizar [F5]"), {}, Qt::Key_F5, [janela] { janela->Atualizar(); },
                 QStringLiteral("ToolButton5"), QStyle::SP_BrowserReload},
                {QStringLiteral("Filtrar [F6]"), {}, Qt::Key_F6, [janela] { janela->Filtrar(); },
                 QStringLiteral("ToolButton6"), QStyle::SP_FileDialogContentsView}};
    d.exclusao = &CadastroConta::exclui;
    return d;
}

} // namespace

// The context hook reads filtro_.pagina when it runs, so each id is published under the page being
// shown. The filter date starts as today and survives showEvent's reload of the stored filter.
TFrmContas::TFrmContas(QWidget* parent) : JanelaLista(descricaoContas(this), parent) {
    setObjectName(QStringLiteral("FrmContas"));
    resize(1000, 580);
    descricao().publicaContexto = [this](qint64 id) { publica(id); };
    filtro_.data = sessao().relogio.hoje();

    paginas_ = new QTabBar(this);
    paginas_->setObjectName(QStringLiteral("PageControl1"));
    paginas_->addTab(QStringLiteral("Contas a pagar"));
    paginas_->addTab(QStringLiteral("Contas a receber"));
    paginas_->setFocusPolicy(Qt::NoFocus);
    paginas_->setExpanding(false);
    connect(paginas_, &QTabBar::currentChanged, this, &TFrmContas::mudaPagina);

    barraFiltro_ = new QTabWidget(this);
    barraFiltro_->setObjectName(QStringLiteral("PageControl2"));
    auto* porData = new QWidget(barraFiltro_);
    auto* ld = new QHBoxLayout(porData);
    dataFiltro_ = new CaixaData(porData);
    dataFiltro_->setObjectName(QStringLiteral("campo_datafiltro"));
    dataFiltro_->setDate(filtro_.data);
    ld->addWidget(dataFiltro_);
    ld->addStretch(1);
    // textChanged fires on every keystroke. Only a complete, valid date that differs from the
    // stored one is taken. The list then reloads only when the filter bar is on, otherwise the
    // date is just remembered.
    connect(dataFiltro_, &QLineEdit::textChanged, this, [this] {
        const QDate d = dataFiltro_->date();
        if (!d.isValid() || d == filtro_.data)
            return;
        filtro_.data = d;
        if (filtro_.filtrar)
            Carregar();
    });
    auto* porNome = new QWidget(barraFiltro_);
    auto* ln = new QHBoxLayout(porNome);
    credorDevedor_ = new CampoPesquisa(QStringLiteral("campo_credordevedor"), porNome);
    // The lookup query follows the current page. Receivables look up active people together with
    // their arrears figures. Payables look up active suppliers by company name and get a message
    // for an empty list. Returning true lets the lookup proceed.
    credorDevedor_->prepara = [this](Localizacao& loc) {
        if (filtro_.pagina == FiltroContas::Receber) {
            loc.ConsultaLista = QStringLiteral("select id, ccodigo as \"Código\", nome as \"Nome\", contasematraso as "
                                               "\"Contas em atraso\", valorematraso as \"Valor em atraso\", "
                                               "ultimamensalidade as \"Ul. mensa. paga\", nascimento as \"Nascimento\", "
                                               "cidade as \"Cidade\", UF, CPF from cpessoas where status=1 order by nome");
            loc.Campo = QStringLiteral("Nome");
            loc.ConfigColunas = {{}, {}, {}, {}, {-1, true}};
        } else {
            loc.ConsultaLista = QStringLiteral("select id, ccodigo as \"Código\", razao as \"Razão Social\", CNPJ, Cidade "
                                               "from cfornecedores where status=1 order by razao");
            loc.Campo = QStringLiteral("Razão Social");
            loc.MensagemVazio = QStringLiteral("Não existem fornecedores cadastrados!");
        }
        return true;
    };
    credorDevedor_->escolhido = [this](qint64 id) { escolheCredorDevedor(id); };
    ln->addWidget(credorDevedor_, 1);
    barraFiltro_->addTab(porData, QStringLiteral("Filtrar por data"));
    barraFiltro_->addTab(porNome, QStringLiteral("Filtrar por credor / devedor"));
    // The bar's height is capped to its size hint. It starts hidden, and showEvent or ligaFiltro
    // make it visible.
    barraFiltro_->setMaximumHeight(barraFiltro_->sizeHint().height());
    barraFiltro_->hide();
    connect(barraFiltro_, &QTabWidget::currentChanged, this, &TFrmContas::mudaPaginaFiltro);

    // Assumes the base layout is a QVBoxLayout. The filter bar goes in at index 1 and the page
    // tabs at 2, both under the base's first item.
    auto* l = static_cast<QVBoxLayout*>(layout());
    l->insertWidget(1, barraFiltro_);
    l->insertWidget(2, paginas_);
    grade()->setItemDelegate(new PintaAtraso(modelo(), grade()));

    QMenu* exibir = adicionaMenu(QStringLiteral("Exibir"), QStringLiteral("Exibir1"));
    quitadas_ = exibir->addAction(QStringLiteral("Contas quitadas"));
    quitadas_->setObjectName(QStringLiteral("Contasquitadas1"));
    quitadas_->setCheckable(true);
    // The tick updates exibeQuitadas and reloads at once. The value is saved with the rest of the
    // filter in done.
    connect(quitadas_, &QAction::triggered, this, [this](bool marcado) {
        filtro_.exibeQuitadas = marcado;
        Carregar();
    });
    QAction* origem = exibir->addAction(QStringLiteral("Origem da conta"));
    origem->setObjectName(QStringLiteral("Origemdaconta1"));
    connect(origem, &QAction::triggered, this, &TFrmContas::ExibeOrigem);
    QMenu* ferramentas = adicionaMenu(QStringLiteral("Ferramentas"), QStringLiteral("Ferramentas1"));
    QAction* estorno = ferramentas->addAction(QStringLiteral("Estornar pagamento"));
    estorno->setObjectName(QStringLiteral("Estornarpagamento1"));
    connect(estorno, &QAction::triggered, this, &TFrmContas::EstornaPagamento);
    QAction* corrige = ferramentas->addAction(QStringLiteral("Corrigir valores de mensalidades em atraso (multa e juros)"));
    corrige->setObjectName(QStringLiteral("Corrigirvalores1"));
    connect(corrige, &QAction::triggered, this, &TFrmContas::CorrigeMensalidades);
    filtrar_ = acao(QStringLiteral("ToolButton6"));
}

TFrmContas& TFrmContas::instancia() {
    static QPointer<TFrmContas> janela;
    if (!janela) {
        janela = new TFrmContas;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

// New accounts are prepared with the type from the current filter, so a new account belongs to the
// page being shown.
JanelaCadastro* TFrmContas::criaEdicao() {
    auto* c = new TFrmCadConta(this);
    c->aoNovo = [this](Registro& r) { CadastroConta::preparaNova(r, filtro_.idTipo()); };
    return c;
}

// The static_cast is sound only because criaEdicao builds a TFrmCadConta, and edicao is expected
// to return that editor.
TFrmCadConta* TFrmContas::cadastro() {
    return static_cast<TFrmCadConta*>(edicao());
}

// Only non-spontaneous shows restore the stored filter. The date in memory is kept over the stored
// one. Setting the tab indexes fires currentChanged, which mudaPagina and mudaPaginaFiltro ignore
// while exibindo_ is true. Columns and search field are therefore set here directly. The payment
// and reversal entries show only when their hooks are installed. The base showEvent runs after
// exibindo_ is cleared.
void TFrmContas::showEvent(QShowEvent* e) {
    if (!e->spontaneous()) {
        exibindo_ = true;
        const QDate data = filtro_.data;
        filtro_ = FiltroContas::le();
        filtro_.data = data;
        quitadas_->setChecked(filtro_.exibeQuitadas);
        paginas_->setCurrentIndex(filtro_.pagina);
        barraFiltro_->setCurrentIndex(filtro_.por);
        barraFiltro_->setVisible(filtro_.filtrar);
        descricao().colunas = colunas(filtro_.pagina == FiltroContas::Receber);
        descricao().campoBusca = filtro_.pagina == FiltroContas::Receber ? QStringLiteral("pessoa")
                                                                         : QStringLiteral("fornecedor");
        acao(QStringLiteral("ToolButton4"))->setVisible(bool(ganchosContas().abrePagamento));
        acao(QStringLiteral("Estornarpagamento1"))->setVisible(bool(ganchosContas().estornaPagamento));
        exibindo_ = false;
    }
    JanelaLista::showEvent(e);
}

// Clears the model's sort order and saves the filter before the base closes the window.
void TFrmContas::done(int r) {
    modelo()->limpaOrdem();
    filtro_.grava();
    JanelaLista::done(r);
}

// Skipped while showEvent restores the widgets. consulta returns the SQL and fills binds, and both
// must be in the description before the base query runs.
void TFrmContas::Carregar() {
    if (exibindo_)
        return;
    QVariantList binds;
    descricao().sql = filtro_.consulta(binds);
    descricao().binds = binds;
    JanelaLista::Carregar();
}

// A negative id is stored as 0. The page decides whether the receivable or the payable context
// field is set.
void TFrmContas::publica(qint64 id) {
    const qint64 atual = std::max<qint64>(id, 0);
    if (filtro_.pagina == FiltroContas::Receber)
        sessao().contexto.IdContaReceberAtual = atual;
    else
        sessao().contexto.IdContaPagarAtual = atual;
}

// Any index other than Receber maps to Pagar. Both person and supplier choices and the lookup text
// are cleared, because a chosen id belongs to the other page's table. Columns and search field
// switch before the reload.
void TFrmContas::mudaPagina(int pagina) {
    if (exibindo_)
        return;
    filtro_.pagina = pagina == FiltroContas::Receber ? FiltroContas::Receber : FiltroContas::Pagar;
    filtro_.idPessoa = 0;
    filtro_.idFornecedor = 0;
    credorDevedor_->mostra(QString());
    descricao().colunas = colunas(filtro_.pagina == FiltroContas::Receber);
    descricao().campoBusca = filtro_.pagina == FiltroContas::Receber ? QStringLiteral("pessoa") : QStringLiteral("fornecedor");
    Carregar();
}

// Reselecting the same tab does nothing. Any index other than PorCredorDevedor means PorData. The
// list reloads only when the filter is on.
void TFrmContas::mudaPaginaFiltro(int por) {
    if (exibindo_ || por == filtro_.por)
        return;
    filtro_.por = por == FiltroContas::PorCredorDevedor ? FiltroContas::PorCredorDevedor : FiltroContas::PorData;
    if (filtro_.filtrar)
        Carregar();
}

void TFrmContas::Filtrar() {
    ligaFiltro(!filtro_.filtrar);
}

// The on/off state is saved at once with gravaFiltrar rather than waiting for done. Turning the
// filter on focuses the field of the active tab. Turning it off clears the creditor/debtor choice
// but keeps the date. The list reloads either way.
void TFrmContas::ligaFiltro(bool ligado) {
    filtro_.filtrar = ligado;
    FiltroContas::gravaFiltrar(ligado);
    barraFiltro_->setVisible(ligado);
    if (ligado) {
        barraFiltro_->setCurrentIndex(filtro_.por);
        if (filtro_.por == FiltroContas::PorData)
            dataFiltro_->setFocus();
        else
            credorDevedor_->caixa()->setFocus();
    } else {
        filtro_.idPessoa = 0;
        filtro_.idFornecedor = 0;
        credorDevedor_->mostra(QString());
    }
    Carregar();
}

// Looks the id up in the current page's table. If no row is found, the filter and the field are
// left unchanged. Otherwise the id goes into the page's own field and the name is shown in the
// lookup.
void TFrmContas::escolheCredorDevedor(qint64 id) {
    const bool receber = filtro_.pagina == FiltroContas::Receber;
    QSqlQuery q = Sql::executa(receber ? QStringLiteral("select id, nome from pessoas where id=?")
                                       : QStringLiteral("select id, razao as nome from fornecedores where id=?"),
                               {id});
    if (!q.next())
        return;
    (receber ? filtro_.idPessoa : filtro_.idFornecedor) = id;
    credorDevedor_->mostra(Sql::texto(q.value(1)));
    Carregar();
}

void TFrmContas::Novo() {
    if (!verifica(QStringLiteral("ToolButton1")))
        return;
    cadastro()->novo();
}

// An empty list does nothing. The rights check is made only when the editor's SomenteLeitura flag
// is off. That flag keeps whatever abreConta last set.
void TFrmContas::Alterar() {
    if (modelo()->rowCount() == 0)
        return;
    if (!cadastro()->SomenteLeitura && !verifica(QStringLiteral("ToolButton2")))
        return;
    cadastro()->altera(idAtual());
}

void TFrmContas::Atualizar() {
    atualizaEPosiciona(idAtual());
}

// Needs the hook to be installed and a non-empty list. Access is checked against the
// FrmCadPagamento screen. The list is re-shown on the same account only when the hook returns
// true.
void TFrmContas::Pagamento() {
    if (!ganchosContas().abrePagamento || modelo()->rowCount() == 0)
        return;
    if (!VerificaAcesso(QStringLiteral("FrmCadPagamento"), QStringLiteral("FrmCadPagamento"))) {
        sessao().dialogos->informacao(QStringLiteral("Você não tem acesso a esta função!"));
        return;
    }
    if (ganchosContas().abrePagamento(idAtual(), filtro_.idTipo()))
        reexibe(idAtual());
}

void TFrmContas::EstornaPagamento() {
    if (!ganchosContas().estornaPagamento || modelo()->rowCount() == 0)
        return;
    if (!VerificaAcesso(QStringLiteral("FrmCadPagamento"), QStringLiteral("FrmCadPagamento"))) {
        sessao().dialogos->informacao(QStringLiteral("Você não tem acesso a esta função!"));
        return;
    }
    if (ganchosContas().estornaPagamento(idAtual(), filtro_.idTipo()))
        reexibe(idAtual());
}

// The id is taken before the readjustment so the list can return to the same row. An Erro is
// logged through GravaErro instead of propagating, and the list refreshes in both cases.
void TFrmContas::CorrigeMensalidades() {
    const qint64 id = idAtual();
    try {
        ReajusteMensalidades::ReajustaMensalidades(ReajusteMensalidades::Forma::Contas);
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmContas"), QStringLiteral("ErroBanco"), e.texto()});
    }
    atualizaEPosiciona(id);
}

void TFrmContas::ExibeOrigem() {
    if (modelo()->rowCount() == 0)
        return;
    exibeOrigem(idAtual());
}

// SomenteLeitura must be set before altera so the editor opens in the right mode. Read-only
// opening skips the rights check.
void TFrmContas::abreConta(qint64 id, bool somenteLeitura) {
    if (!somenteLeitura && !verifica(QStringLiteral("ToolButton2")))
        return;
    cadastro()->SomenteLeitura = somenteLeitura;
    cadastro()->altera(id);
}

// An unknown id does nothing. Origin type 1 opens the fee in the fee editor, read-only. Type 2
// calls the service-order hook if one is installed. Any other type opens the account itself
// read-only.
void TFrmContas::exibeOrigem(qint64 id) {
    QSqlQuery q = Sql::executa(QStringLiteral("select idtipoorigem, idorigem from contas where id=?"), {id});
    if (!q.next())
        return;
    const qint64 idOrigem = q.value(1).toLongLong();
    switch (q.value(0).toInt()) {
    case 1: {
        TFrmCadMensalidade* c = TFrmMensalidades::instancia().cadastro();
        c->SomenteLeitura = true;
        c->altera(idOrigem);
        break;
    }
    case 2:
        if (ganchosContas().exibeOrdemServico)
            ganchosContas().exibeOrdemServico(idOrigem);
        break;
    default:
        abreConta(id, true);
        break;
    }
}
