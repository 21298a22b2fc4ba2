/*
 * Lists the protocol book through JanelaLista, with a FiltroProtocolo deciding which rows the
 * query returns. The "Exibir" ticks choose active and inactive protocols. When filtering is on,
 * the tab bar narrows the list to one date or one person. showEvent restores the ticks, the filter
 * switch and the tab from the config file while exibindo_ holds back reloads, and done writes them
 * back. Every filter change ends in Carregar, which takes the SQL and binds from
 * Protocolos::consultaLista before the base class reloads.
 */
#include "TFrmProtocolo.h"

#include "ArquivoIni.h"
#include "Auditoria.h"
#include "CaixaData.h"
#include "CampoPesquisa.h"
#include "Dialogos.h"
#include "Erro.h"
#include "ModeloLista.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmCadProtocolo.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kSecao = QStringLiteral("Config");

// Built before the window exists, so the "Filtrar" button's lambda only keeps the pointer and
// calls through it once the user presses F4.
DescricaoLista descricaoProtocolo(TFrmProtocolo* janela) {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmProtocolo");
    d.titulo = QStringLiteral("Protocolos");
    d.tabela = QStringLiteral("protocolo");
    d.rotulo = QStringLiteral("protocolo");
    d.colunas = {{QStringLiteral("data"), QStringLiteral("Data"), 80, false},
                 {QStringLiteral("ccodigo"), QStringLiteral("Código"), 70, false},
                 {QStringLiteral("dstatus"), QStringLiteral("Status"), 60, false},
                 {QStringLiteral("tipoprotocolo"), QStringLiteral("Tipo de protocolo"), 180, false},
                 {QStringLiteral("pessoa"), QStringLiteral("Pessoa (associado / não associado)"), 240, false},
                 {QStringLiteral("usuario"), QStringLiteral("Usuário responsável"), 150, false},
                 {QStringLiteral("descricao"), QStringLiteral("Descrição"), 240, false}};
    d.campoBusca = QStringLiteral("pessoa");
    d.menuRelatorios = QStringLiteral("MenuProtocolo");
    d.exclusao = &Protocolos::exclui;
    d.botoes = {{QStringLiteral("Filtrar [F4]"), {}, Qt::Key_F4, [janela] { janela->Filtrar(); },
                 QStringLiteral("ToolButton4"), QStyle::SP_FileDialogContentsView}};
    return d;
}

} // namespace

TFrmProtocolo::TFrmProtocolo(QWidget* parent) : JanelaLista(descricaoProtocolo(this), parent) {
    setObjectName(QStringLiteral("FrmProtocolo"));
    resize(1000, 560);
    descricao().publicaContexto = [this](qint64 id) { publica(id); };
    // The date filter starts at the session clock's today until the user picks another date.
    filtro_.data = sessao().relogio.hoje();

    barraFiltro_ = new QTabWidget(this);
    barraFiltro_->setObjectName(QStringLiteral("PageControl1"));
    auto* porData = new QWidget(barraFiltro_);
    auto* ld = new QHBoxLayout(porData);
    dataFiltro_ = new CaixaData(porData);
    dataFiltro_->setObjectName(QStringLiteral("campo_datafiltro"));
    dataFiltro_->setDate(filtro_.data);
    ld->addWidget(dataFiltro_);
    ld->addStretch(1);
    // Fires on every keystroke: a half-typed date gives an invalid QDate and is ignored, as is the
    // date already in use. The list reloads only while filtering is on; otherwise the new date is
    // just kept for later.
    connect(dataFiltro_, &QLineEdit::textChanged, this, [this] {
        const QDate d = dataFiltro_->date();
        if (!d.isValid() || d == filtro_.data)
            return;
        filtro_.data = d;
        if (filtro_.filtrar)
            Carregar();
    });
    auto* porPessoa = new QWidget(barraFiltro_);
    auto* lp = new QHBoxLayout(porPessoa);
    pessoaFiltro_ = new CampoPesquisa(QStringLiteral("campo_pessoafiltro"), porPessoa);
    // Offers only people with status 1, ordered by name; returning true lets the search go ahead.
    pessoaFiltro_->prepara = [](Localizacao& loc) {
        loc.ConsultaLista = QStringLiteral("select id, Nome, Cidade, UF, CPF from cpessoas where status=1 order by nome");
        loc.Campo = QStringLiteral("Nome");
        loc.MensagemVazio = QStringLiteral("Não existem pessoas cadastradas!");
        return true;
    };
    pessoaFiltro_->escolhido = [this](qint64 id) { escolhePessoa(id); };
    lp->addWidget(pessoaFiltro_, 1);
    barraFiltro_->addTab(porData, QStringLiteral("Filtrar por data"));
    barraFiltro_->addTab(porPessoa, QStringLiteral("Filtrar por pessoa"));
    barraFiltro_->setMaximumHeight(barraFiltro_->sizeHint().height());
    barraFiltro_->hide();
    // showEvent's setCurrentIndex also emits this signal, and exibindo_ keeps that restore from
    // counting as a user choice. Switching tabs with filtering off only records the page.
    connect(barraFiltro_, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (exibindo_ || pagina == filtro_.pagina)
            return;
        filtro_.pagina = pagina;
        if (filtro_.filtrar)
            Carregar();
    });
    // Index 1 puts the filter bar right under the base layout's first item. This relies on the
    // base window's layout being a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, barraFiltro_);

    QMenu* exibir = adicionaMenu(QStringLiteral("Exibir"), QStringLiteral("Exibir1"));
    ativos_ = exibir->addAction(QStringLiteral("Ativos"));
    ativos_->setObjectName(QStringLiteral("Ativos1"));
    inativos_ = exibir->addAction(QStringLiteral("Inativos"));
    inativos_->setObjectName(QStringLiteral("Inativos1"));
    // Both ticks start checked; showEvent replaces them with the saved values before the first
    // load.
    for (QAction* a : {ativos_, inativos_}) {
        a->setCheckable(true);
        a->setChecked(true);
        connect(a, &QAction::triggered, this, [this, a] { mudaTique(a); });
    }
    QMenu* ferramentas = adicionaMenu(QStringLiteral("Ferramentas"), QStringLiteral("Ferramentas1"));
    ativar_ = ferramentas->addAction(QStringLiteral("Inativar"));
    ativar_->setObjectName(QStringLiteral("Ativar1"));
    connect(ativar_, &QAction::triggered, this, &TFrmProtocolo::AtivarInativar);
    auto* popup = new QMenu(this);
    ativarPopup_ = popup->addAction(QStringLiteral("Inativar"));
    ativarPopup_->setObjectName(QStringLiteral("Ativar2"));
    connect(ativarPopup_, &QAction::triggered, this, &TFrmProtocolo::AtivarInativar);
    // The grid's right-click menu holds a second "Inativar" action wired to the same slot, so
    // publica has to relabel both actions.
    grade()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grade(), &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& p) { popup->popup(grade()->viewport()->mapToGlobal(p)); });
}

TFrmProtocolo& TFrmProtocolo::instancia() {
    // The QPointer turns null once the window is destroyed, so the next call builds a fresh
    // window. The window is also queued for deletion when the application quits.
    static QPointer<TFrmProtocolo> janela;
    if (!janela) {
        janela = new TFrmProtocolo;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

JanelaCadastro* TFrmProtocolo::criaEdicao() {
    auto* c = new TFrmCadProtocolo(this);
    c->aoNovo = &Protocolos::preparaNovo;
    return c;
}

TFrmCadProtocolo* TFrmProtocolo::cadastro() {
    auto* c = static_cast<TFrmCadProtocolo*>(edicao());
    // The list is shown again once the unit of work has ended, never from inside it.
    c->aoGravar = {};
    return c;
}

void TFrmProtocolo::showEvent(QShowEvent* e) {
    // Only shows made by the program (not those the window system makes, such as a restore) reload
    // the settings. When both saved ticks are off, "Ativos" is forced on. A saved page of 1
    // selects the person tab, and any other value, such as 2 or -1, falls back to the date tab.
    if (!e->spontaneous()) {
        exibindo_ = true;
        const ArquivoIni ini(sessao().arquivoConfig());
        filtro_.ativos = ini.logico(kSecao, QStringLiteral("Ativos"), true);
        filtro_.inativos = ini.logico(kSecao, QStringLiteral("Inativos"), true);
        if (!filtro_.ativos && !filtro_.inativos)
            filtro_.ativos = true;
        ativos_->setChecked(filtro_.ativos);
        inativos_->setChecked(filtro_.inativos);
        filtro_.filtrar = ini.logico(kSecao, QStringLiteral("FiltrarProtocolo"), false);
        filtro_.pagina = ini.inteiro(kSecao, QStringLiteral("FiltraProtocolo"), 0) == 1 ? 1 : 0;
        barraFiltro_->setCurrentIndex(filtro_.pagina);
        barraFiltro_->setVisible(filtro_.filtrar);
        exibindo_ = false;
    }
    JanelaLista::showEvent(e);
    // Focus is set after the base showEvent so that the target widget is already visible.
    if (!e->spontaneous() && filtro_.filtrar) {
        if (filtro_.pagina == 0)
            dataFiltro_->setFocus();
        else
            pessoaFiltro_->caixa()->setFocus();
    }
}

void TFrmProtocolo::done(int r) {
    ArquivoIni ini(sessao().arquivoConfig());
    ini.defineLogico(kSecao, QStringLiteral("Ativos"), filtro_.ativos);
    ini.defineLogico(kSecao, QStringLiteral("Inativos"), filtro_.inativos);
    // The tab is saved only while filtering is on. The on/off switch itself is written at once by
    // ligaFiltro, not here.
    if (filtro_.filtrar)
        ini.defineInteiro(kSecao, QStringLiteral("FiltraProtocolo"), filtro_.pagina);
    ini.grava();
    modelo()->limpaOrdem();
    JanelaLista::done(r);
}

void TFrmProtocolo::Carregar() {
    // While showEvent is restoring settings, reloads triggered by widget signals are skipped.
    if (exibindo_)
        return;
    const auto [sql, binds] = Protocolos::consultaLista(filtro_);
    descricao().sql = sql;
    descricao().binds = binds;
    JanelaLista::Carregar();
}

void TFrmProtocolo::publica(qint64 id) {
    // A negative id is published as 0. The caption reads "Inativar" for an active row (status 1)
    // or when no row is selected, and "Ativar" otherwise; a row with status 2, for example, shows
    // "Ativar".
    sessao().contexto.IdProtocoloAtual = std::max<qint64>(id, 0);
    const bool ativo = id > 0 && modelo()->valor(linhaAtual(), QStringLiteral("status")).toInt() == 1;
    const QString legenda = ativo || id <= 0 ? QStringLiteral("Inativar") : QStringLiteral("Ativar");
    ativar_->setText(legenda);
    ativarPopup_->setText(legenda);
}

void TFrmProtocolo::mudaTique(QAction* tique) {
    // One tick always stays on: unticking the last one ticks "Ativos" again.
    if (!ativos_->isChecked() && !inativos_->isChecked())
        ativos_->setChecked(true);
    Q_UNUSED(tique);
    filtro_.ativos = ativos_->isChecked();
    filtro_.inativos = inativos_->isChecked();
    Carregar();
}

void TFrmProtocolo::Filtrar() {
    ligaFiltro(!filtro_.filtrar);
}

void TFrmProtocolo::ligaFiltro(bool ligado) {
    filtro_.filtrar = ligado;
    {
        ArquivoIni ini(sessao().arquivoConfig());
        ini.defineLogico(kSecao, QStringLiteral("FiltrarProtocolo"), ligado);
        ini.grava();
    }
    barraFiltro_->setVisible(ligado);
    if (ligado) {
        barraFiltro_->setCurrentIndex(filtro_.pagina);
        if (filtro_.pagina == 0)
            dataFiltro_->setFocus();
        else
            pessoaFiltro_->caixa()->setFocus();
    }
    Carregar();
}

void TFrmProtocolo::escolhePessoa(qint64 id) {
    // An id with no row in cpessoas leaves the filter and the field as they were. Otherwise the
    // field shows the code in brackets followed by the name, for example "[12] " plus the name,
    // and the list reloads.
    QSqlQuery q = Sql::executa(QStringLiteral("select id, ccodigo, nome from cpessoas where id=?"), {id});
    if (!q.next())
        return;
    filtro_.idPessoa = id;
    pessoaFiltro_->mostra(QStringLiteral("[") + q.value(1).toString() + QStringLiteral("] ") + q.value(2).toString());
    Carregar();
}

void TFrmProtocolo::abreEditor(qint64 id) {
    TFrmCadProtocolo* c = cadastro();
    // Starts as the opened id, so a cancelled edit still puts the cursor back on the same row; for
    // a new protocol it stays 0 unless the editor is confirmed.
    qint64 salvo = id;
    try {
        c->edicao().inicia();
        // An existing protocol must be reserved first. If another station holds it, the unit of
        // work is dropped and nothing is opened.
        if (id > 0 && !Protocolos::reservaParaEdicao(id)) {
            c->edicao().descarta();
            sessao().dialogos->informacao(
                QStringLiteral("O protocolo selecionado está sendo alterado em outra estação! Tente novamente mais tarde."));
            return;
        }
        if (id > 0)
            c->altera(id);
        else
            c->novo();
        if (c->confirmado())
            salvo = c->registro().id();
    } catch (const Erro& e) {
        c->edicao().descarta();
        GravaErro({objectName(), QString(), QStringLiteral("TFrmProtocolo"), QStringLiteral("ErroBanco"), e.texto()});
    }
    atualizaEPosiciona(salvo);
}

void TFrmProtocolo::Novo() {
    if (!verifica(QStringLiteral("ToolButton1")))
        return;
    abreEditor(0);
}

void TFrmProtocolo::Alterar() {
    // Does nothing on an empty list, so idAtual is never read without a row.
    if (modelo()->rowCount() == 0 || !verifica(QStringLiteral("ToolButton2")))
        return;
    abreEditor(idAtual());
}

void TFrmProtocolo::AtivarInativar() {
    mudaLinhaAtual(QStringLiteral("Ativar1"), &Protocolos::ativaOuInativa);
}
