/*
 * Lists service orders through JanelaLista and adds a filter bar, order actions and saved view
 * options. The tabs choose a date filter or a sender filter. Carregar turns the tab, the date, the
 * chosen sender and the "quitadas" option into an OrdensServico::Filtro, then replaces the list's
 * SQL and binds before reloading. showEvent restores the options from the config file with signals
 * blocked, and done writes them back. Closing, reopening, payment and payment reversal all go
 * through executa. It runs the action on the current order, shows that order again on success and
 * logs database errors.
 */
#include "TFrmOrdensServico.h"

#include "Acesso.h"
#include "ArquivoIni.h"
#include "Auditoria.h"
#include "CampoPesquisa.h"
#include "Dialogos.h"
#include "Erro.h"
#include "EstornoOrdemServico.h"
#include "GanchosOrdensServico.h"
#include "GanchosTelas.h"
#include "ModeloLista.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmCadOrdemServico.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The config-file section for every option this window saves and reads.
const QString kSecao = QStringLiteral("Config");

DescricaoLista descricaoOrdens(TFrmOrdensServico* janela) {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmOrdensServico");
    d.titulo = QStringLiteral("Ordens de serviço");
    d.tabela = QStringLiteral("ordens_servico");
    d.rotulo = QStringLiteral("ordem de serviço");
    d.campoBusca = QStringLiteral("ccodigo");
    d.menuRelatorios = QStringLiteral("MenuOrdemServico");
    // The first SQL comes from an empty filter, and Carregar replaces it before each load.
    d.sql = OrdensServico::consultaLista({}).sql;
    // An id of zero or below (no current row) is published as 0.
    d.publicaContexto = [](qint64 id) { sessao().contexto.IdOSAtual = id > 0 ? id : 0; };
    d.colunas = {{QStringLiteral("ccodigo"), QStringLiteral("Código"), 70, false},
                 {QStringLiteral("data"), QStringLiteral("Data"), -1, false},
                 {QStringLiteral("prestador"), QStringLiteral("Remetente / prestador"), 220, false},
                 {QStringLiteral("valor"), QStringLiteral("Valor"), -1, true},
                 {QStringLiteral("dstatus"), QStringLiteral("Status"), -1, false},
                 {QStringLiteral("datapagamento"), QStringLiteral("Data paga."), -1, false},
                 {QStringLiteral("tiponatureza"), QStringLiteral("Natureza"), 160, false},
                 {QStringLiteral("tomador"), QStringLiteral("Destinatário / tomador"), 220, false},
                 {QStringLiteral("requerente"), QStringLiteral("Requerente"), 200, false}};
    d.exclusao = &OrdensServico::exclui;
    // F4 to F7 run Fechar, Pagamento, Atualizar and Filtrar. Only the first button gets an object
    // name here, "Fechar1", which is also the right Fechar() checks.
    d.botoes = {{QStringLiteral("Fechar [F4]"), QStringLiteral("Fechar1"), Qt::Key_F4, [janela] { janela->Fechar(); }},
                {QStringLiteral("Pagamento [F5]"), {}, Qt::Key_F5, [janela] { janela->Pagamento(); }, QStringLiteral("ToolButton5")},
                {QStringLiteral("Atualizar [F6]"), {}, Qt::Key_F6, [janela] { janela->Atualizar(); }, QStringLiteral("ToolButton6")},
                {QStringLiteral("Filtrar [F7]"), {}, Qt::Key_F7, [janela] { janela->Filtrar(); }, QStringLiteral("ToolButton7")}};
    return d;
}

// Payment and its reversal both need the FrmCadPagamento right. Without it the user sees the
// message and the function returns false.
bool podePagar() {
    if (VerificaAcesso(QStringLiteral("FrmCadPagamento"), QStringLiteral("FrmCadPagamento")))
        return true;
    sessao().dialogos->informacao(QStringLiteral("Você não tem acesso a esta função!"));
    return false;
}

} // namespace

TFrmOrdensServico::TFrmOrdensServico(QWidget* parent) : JanelaLista(descricaoOrdens(this), parent) {
    setObjectName(QStringLiteral("FrmOrdensServico"));
    resize(1000, 560);

    filtro_ = new QTabWidget(this);
    filtro_->setObjectName(QStringLiteral("PageControl1"));
    auto* porData = new QWidget;
    auto* ld = new QHBoxLayout(porData);
    // The date starts at today's date from the session clock, and every date change reloads the
    // list.
    data_ = new QDateEdit(sessao().relogio.hoje(), porData);
    data_->setObjectName(QStringLiteral("DateTimePicker1"));
    data_->setCalendarPopup(true);
    data_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    ld->addWidget(data_);
    ld->addStretch();
    connect(data_, &QDateEdit::dateChanged, this, [this] { Carregar(); });
    auto* porPrestador = new QWidget;
    auto* lp = new QHBoxLayout(porPrestador);
    prestador_ = new CampoPesquisa(QStringLiteral("campo_prestador"), porPrestador);
    // The sender lookup offers only `cpessoas` rows with status 1, ordered by name and searched by
    // "Nome". Returning true lets the lookup open.
    prestador_->prepara = [](Localizacao& loc) {
        loc.ConsultaLista = QStringLiteral("select id, ccodigo as \"Código\", nome as \"Nome\", contasematraso as \"Contas em atraso\", "
                                           "valorematraso as \"Valor em atraso\", ultimamensalidade as \"Ul. mensa. paga\", "
                                           "nascimento as \"Nascimento\", cidade as \"Cidade\", UF, CPF from cpessoas where status=1 "
                                           "order by nome");
        loc.Campo = QStringLiteral("Nome");
        return true;
    };
    prestador_->escolhido = [this](qint64 id) { escolhePrestador(id); };
    lp->addWidget(prestador_);
    filtro_->addTab(porData, QStringLiteral("Filtrar por data"));
    filtro_->addTab(porPrestador, QStringLiteral("Filtrar por rementente / prestador"));
    connect(filtro_, &QTabWidget::currentChanged, this, [this] { Carregar(); });
    // The cast relies on JanelaLista's layout being a QVBoxLayout. Index 1 places the bar right
    // after that layout's first item.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, filtro_);

    QMenu* ferramentas = adicionaMenu(QStringLiteral("Ferramentas"), QStringLiteral("Ferramentas1"));
    const auto item = [this](QMenu* m, const QString& texto, const QString& nome, void (TFrmOrdensServico::*acao)()) {
        QAction* a = m->addAction(texto);
        a->setObjectName(nome);
        connect(a, &QAction::triggered, this, acao);
        return a;
    };
    item(ferramentas, QStringLiteral("Fechar"), QStringLiteral("Fechar2"), &TFrmOrdensServico::Fechar);
    item(ferramentas, QStringLiteral("Reabrir (fechadas)"), QStringLiteral("Reabrirfechadas1"), &TFrmOrdensServico::Reabrir);
    ferramentas->addSeparator();
    item(ferramentas, QStringLiteral("Estornar pagamento de OS"), QStringLiteral("EstornarpagamentodeOS1"),
         &TFrmOrdensServico::EstornaPagamento);
    QMenu* exibir = adicionaMenu(QStringLiteral("Exibir"), QStringLiteral("Exibir1"));
    // Checking or unchecking the action reloads the list, so paid orders appear or disappear at
    // once.
    quitadas_ = exibir->addAction(QStringLiteral("Ordens de serviço quitadas"));
    quitadas_->setObjectName(QStringLiteral("Ordensdeservioquitadas1"));
    quitadas_->setCheckable(true);
    connect(quitadas_, &QAction::triggered, this, [this] { Carregar(); });
}

TFrmOrdensServico& TFrmOrdensServico::instancia() {
    static QPointer<TFrmOrdensServico> janela;
    if (!janela) {
        janela = new TFrmOrdensServico;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

JanelaCadastro* TFrmOrdensServico::criaEdicao() {
    auto* c = new TFrmCadOrdemServico(this);
    return c;
}

TFrmCadOrdemServico* TFrmOrdensServico::cadastro() {
    return static_cast<TFrmCadOrdemServico*>(edicao());
}

void TFrmOrdensServico::showEvent(QShowEvent* e) {
    // Settings are restored only for a show the program requested, not for a spontaneous one from
    // the window system.
    if (!e->spontaneous()) {
        const ArquivoIni ini(sessao().arquivoConfig());
        // With both signals blocked, restoring the saved options does not reload the list from
        // here.
        const QSignalBlocker b1(filtro_), b2(quitadas_);
        quitadas_->setChecked(ini.logico(kSecao, QStringLiteral("ExibeOSQuitada"), false));
        const bool filtrar = ini.logico(kSecao, QStringLiteral("FiltrarOS"), true);
        filtro_->setVisible(filtrar);
        if (filtrar)
            filtro_->setCurrentIndex(qBound(0, ini.inteiro(kSecao, QStringLiteral("FiltraOS"), 0), 1));
        // The sender box starts empty each time, matching IdPrestador being cleared in done().
        prestador_->mostra(QString());
        // Payment is offered only when an abrePagamento hook is set.
        acao(QStringLiteral("ToolButton5"))->setEnabled(bool(ganchosOrdensServico().abrePagamento));
    }
    JanelaLista::showEvent(e);
}

void TFrmOrdensServico::done(int r) {
    ArquivoIni ini(sessao().arquivoConfig());
    // The tab is saved only while the bar is visible, so hiding the bar keeps the last saved tab.
    if (!filtro_->isHidden())
        ini.defineInteiro(kSecao, QStringLiteral("FiltraOS"), filtro_->currentIndex());
    ini.defineLogico(kSecao, QStringLiteral("ExibeOSQuitada"), quitadas_->isChecked());
    ini.grava();
    IdPrestador = 0;
    JanelaLista::done(r);
}

void TFrmOrdensServico::Carregar() {
    OrdensServico::Filtro f;
    f.quitadas = quitadas_->isChecked();
    // With the bar hidden, no tipo is set and only the quitadas option goes to the query.
    if (!filtro_->isHidden()) {
        if (filtro_->currentIndex() == 0) {
            f.tipo = OrdensServico::Filtro::Tipo::Data;
            f.data = data_->date();
        } else {
            f.tipo = OrdensServico::Filtro::Tipo::Prestador;
            // IdPrestador is still 0 if no sender has been chosen yet, and it goes to the query as
            // it is.
            f.idPrestador = IdPrestador;
        }
    }
    const auto c = OrdensServico::consultaLista(f);
    // The list's own description is changed in place, so JanelaLista::Carregar uses the new SQL
    // and binds.
    descricao().sql = c.sql;
    descricao().binds = c.binds;
    JanelaLista::Carregar();
}

void TFrmOrdensServico::escolhePrestador(qint64 id) {
    QSqlQuery q = Sql::executa(QStringLiteral("select ccodigo, nome from cpessoas where id=?"), {id});
    // An id missing from `cpessoas` leaves the previous sender and the list unchanged.
    if (!q.next())
        return;
    IdPrestador = id;
    // The box shows the code in brackets and then the name, e.g. "[15] Maria".
    prestador_->mostra(QStringLiteral("[") + q.value(0).toString() + QStringLiteral("] ") + q.value(1).toString());
    Carregar();
}

void TFrmOrdensServico::Alterar() {
    // With an empty list or without the ToolButton2 right, nothing opens.
    if (modelo()->rowCount() == 0 || !verifica(QStringLiteral("ToolButton2")))
        return;
    const qint64 id = idAtual();
    // A paid order is shown, not changed.
    const bool quitada = OrdensServico::quitada(id);
    if (quitada)
        sessao().dialogos->informacao(OrdensServico::mensagemQuitada(id));
    // SomenteLeitura is set before altera(), so the editor opens read-only for a paid order and
    // editable otherwise.
    cadastro()->SomenteLeitura = quitada;
    cadastro()->altera(id);
}

// Does nothing on an empty list. If the action returns true, the order is shown again by id. An
// Erro is logged through GravaErro with the window name and "ErroBanco"; any other exception
// propagates.
void TFrmOrdensServico::executa(const std::function<bool(qint64)>& f) {
    if (modelo()->rowCount() == 0)
        return;
    const qint64 id = idAtual();
    try {
        if (f(id))
            reexibe(id);
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmOrdensServico"), QStringLiteral("ErroBanco"), e.texto()});
    }
}

void TFrmOrdensServico::Fechar() {
    if (!verifica(QStringLiteral("Fechar1")))
        return;
    // The password check is passed as a callback, so OrdensServico decides whether and when to ask
    // for it.
    executa([](qint64 id) { return OrdensServico::fecha(id, [] { return ConfirmaSenha(); }); });
}

void TFrmOrdensServico::Reabrir() {
    if (!verifica(QStringLiteral("Reabrirfechadas1")))
        return;
    executa([](qint64 id) { return OrdensServico::reabre(id, [] { return ConfirmaSenha(); }); });
}

void TFrmOrdensServico::Pagamento() {
    // If no payment hook is set, this returns before the access check, so no message is shown.
    if (!ganchosOrdensServico().abrePagamento || modelo()->rowCount() == 0 || !podePagar())
        return;
    executa([](qint64 id) { return ganchosOrdensServico().abrePagamento(id); });
}

void TFrmOrdensServico::EstornaPagamento() {
    if (modelo()->rowCount() == 0 || !podePagar())
        return;
    executa([](qint64 id) { return EstornoOrdemServico::estorna(id, [] { return ConfirmaSenha(); }); });
}

void TFrmOrdensServico::Atualizar() {
    // Reloads the list and keeps the cursor on the same order.
    reexibe(idAtual());
}

void TFrmOrdensServico::Filtrar() {
    const bool mostrar = filtro_->isHidden();
    filtro_->setVisible(mostrar);
    ArquivoIni ini(sessao().arquivoConfig());
    // The bar's visibility is saved to the config file right away, not only when the window
    // closes.
    ini.defineLogico(kSecao, QStringLiteral("FiltrarOS"), mostrar);
    if (mostrar) {
        const QSignalBlocker b(filtro_);
        // Signals are blocked so the tab change does not reload; the single reload is Carregar
        // below.
        filtro_->setCurrentIndex(qBound(0, ini.inteiro(kSecao, QStringLiteral("FiltraOS"), 0), 1));
    }
    ini.grava();
    Carregar();
}
