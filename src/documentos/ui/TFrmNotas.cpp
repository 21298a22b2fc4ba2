/*
 * Lists invoices through a filter state, filtro_: three status checkmarks, a start date, a sender,
 * the filter page and whether filtering is on. filtro_ is read from the config file on each
 * non-spontaneous show and written back in done. Carregar rebuilds the query from filtro_ through
 * Notas::consultaLista, and exibindo_ blocks reloads while the widgets are being restored. Editing
 * goes through abreEditor. Fechar, Reativar and Reabrir change the current row through
 * mudaLinhaAtual with a password check. Duplicar copies a note and opens the copy.
 */
#include "TFrmNotas.h"

#include "ArquivoIni.h"
#include "Auditoria.h"
#include "CaixaData.h"
#include "CampoPesquisa.h"
#include "Dialogos.h"
#include "Erro.h"
#include "GanchosTelas.h"
#include "ModeloLista.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmCadNota.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QShowEvent>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Runs in the constructor's initializer list, before the window's body exists, which is safe
// because the button lambdas only keep the pointer until they are clicked. No d.sql is set here:
// Carregar fills it from the filter.
DescricaoLista descricaoNotas(TFrmNotas* janela) {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmNotas");
    d.titulo = QStringLiteral("Notas fiscais");
    d.tabela = QStringLiteral("notas");
    d.rotulo = QStringLiteral("nota fiscal");
    d.colunas = {{QStringLiteral("cnumero"), QStringLiteral("Número"), 70, false},
                 {QStringLiteral("emissao"), QStringLiteral("Emissão"), 80, false},
                 {QStringLiteral("saida"), QStringLiteral("Saída"), 120, false},
                 {QStringLiteral("ctipo"), QStringLiteral("Tipo"), 60, false},
                 {QStringLiteral("natureza"), QStringLiteral("Natureza"), 160, false},
                 {QStringLiteral("remetente"), QStringLiteral("Remetente"), 200, false},
                 {QStringLiteral("destinatario"), QStringLiteral("Destinatário"), 200, false},
                 {QStringLiteral("fornecedor"), QStringLiteral("Fornecedor (transporte)"), 160, false},
                 {QStringLiteral("condutor"), QStringLiteral("Condutor"), 160, false},
                 {QStringLiteral("veiculo"), QStringLiteral("Veículo"), 80, false},
                 {QStringLiteral("tipofrete"), QStringLiteral("Tipo de frete"), 90, false},
                 {QStringLiteral("valor"), QStringLiteral("Valor"), 90, true},
                 {QStringLiteral("cstatus"), QStringLiteral("Status"), 70, false}};
    d.campoBusca = QStringLiteral("cnumero");
    d.menuRelatorios = QStringLiteral("MenuNotas");
    d.publicaContexto = [](qint64 id) { sessao().contexto.IdNotaAtual = std::max<qint64>(id, 0); };
    // A note is never deleted: "Excluir" cancels it.
    d.exclusao = &Notas::cancela;
    // Only Esc and F1 to F3 are keys of this list.
    d.botoes = {{QStringLiteral("Fechar [F4]"),
                 {},
                 {},
                 [janela] { janela->Fechar(); },
                 QStringLiteral("ToolButton4"),
                 QStyle::SP_DialogApplyButton},
                {QStringLiteral("Duplicar [F5]"),
                 {},
                 {},
                 [janela] { janela->Duplicar(); },
                 QStringLiteral("ToolButton5"),
                 QStyle::SP_FileDialogNewFolder},
                {QStringLiteral("Atualizar [F6]"),
                 {},
                 {},
                 [janela] { janela->Carregar(); },
                 QStringLiteral("ToolButton6"),
                 QStyle::SP_BrowserReload},
                {QStringLiteral("Filtrar [F7]"),
                 {},
                 {},
                 [janela] { janela->Filtrar(); },
                 QStringLiteral("ToolButton7"),
                 QStyle::SP_FileDialogContentsView}};
    return d;
}

} // namespace

// ToolButton3 is relabelled because "Excluir" cancels notes. The date defaults to 365 days before
// today, before showEvent reads the config.
TFrmNotas::TFrmNotas(QWidget* parent) : JanelaLista(descricaoNotas(this), parent) {
    setObjectName(QStringLiteral("FrmNotas"));
    resize(1100, 560);
    acao(QStringLiteral("ToolButton3"))->setText(QStringLiteral("Cancelar [F3]"));
    filtro_.data = sessao().relogio.hoje().addDays(-365);

    barraFiltro_ = new QTabWidget(this);
    barraFiltro_->setObjectName(QStringLiteral("PageControl1"));
    auto* porData = new QWidget(barraFiltro_);
    auto* ld = new QHBoxLayout(porData);
    dataFiltro_ = new CaixaData(porData);
    dataFiltro_->setObjectName(QStringLiteral("campo_datafiltro"));
    dataFiltro_->setDate(filtro_.data);
    ld->addWidget(dataFiltro_);
    ld->addStretch(1);
    // textChanged fires on every keystroke. The handler acts only when the text parses to a valid
    // date that differs from the stored one, and it reloads only while filtering is on.
    connect(dataFiltro_, &QLineEdit::textChanged, this, [this] {
        const QDate d = dataFiltro_->date();
        if (!d.isValid() || d == filtro_.data)
            return;
        filtro_.data = d;
        if (filtro_.filtrar)
            Carregar();
    });
    auto* porRemetente = new QWidget(barraFiltro_);
    auto* lr = new QHBoxLayout(porRemetente);
    remetenteFiltro_ = new CampoPesquisa(QStringLiteral("campo_remetentefiltro"), porRemetente);
    // Lists only the senders that appear on notes, grouped so that each appears once, not every
    // registered person.
    remetenteFiltro_->prepara = [](Localizacao& loc) {
        loc.ConsultaLista = QStringLiteral(
            "select idremetente as id, codremetente as \"Código\", remetente as \"Remetente\" from cnotas "
            "group by idremetente, codremetente, remetente order by remetente");
        loc.Campo = QStringLiteral("Remetente");
        loc.MensagemVazio = QStringLiteral("Não existem notas fiscais cadastradas!");
        return true;
    };
    remetenteFiltro_->escolhido = [this](qint64 id) { escolheRemetente(id); };
    lr->addWidget(remetenteFiltro_, 1);
    barraFiltro_->addTab(porData, QStringLiteral("Filtrar por data"));
    barraFiltro_->addTab(porRemetente, QStringLiteral("Filtrar por remetente"));
    barraFiltro_->setMaximumHeight(barraFiltro_->sizeHint().height());
    barraFiltro_->hide();
    // setCurrentIndex in showEvent also emits this signal. The exibindo_ check and the same-page
    // check stop it from reloading.
    connect(barraFiltro_, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (exibindo_ || pagina == filtro_.pagina)
            return;
        filtro_.pagina = pagina;
        if (filtro_.filtrar)
            Carregar();
    });
    // The base list's layout is taken as a QVBoxLayout, and the bar goes in at index 1.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, barraFiltro_);

    QMenu* exibir = adicionaMenu(QStringLiteral("Exibir"), QStringLiteral("Exibir1"));
    const auto tique = [this, exibir](const QString& texto, const QString& nome) {
        QAction* a = exibir->addAction(texto);
        a->setObjectName(nome);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, &TFrmNotas::mudaTiques);
        return a;
    };
    ativas_ = tique(QStringLiteral("Ativas"), QStringLiteral("Ativas1"));
    fechadas_ = tique(QStringLiteral("Fechadas"), QStringLiteral("Fechadas1"));
    canceladas_ = tique(QStringLiteral("Canceladas"), QStringLiteral("Canceladas1"));

    QMenu* ferramentas = adicionaMenu(QStringLiteral("Ferramentas"), QStringLiteral("Ferramentas1"));
    const auto item = [this, ferramentas](const QString& texto, const QString& nome, void (TFrmNotas::*f)()) {
        QAction* a = ferramentas->addAction(texto);
        a->setObjectName(nome);
        connect(a, &QAction::triggered, this, f);
    };
    item(QStringLiteral("Duplicar nota fiscal"), QStringLiteral("Duplicarnotafiscal1"), &TFrmNotas::Duplicar);
    item(QStringLiteral("Fechar"), QStringLiteral("Fechar1"), &TFrmNotas::Fechar);
    // The object name is used as it stands: Reativar passes the same string to mudaLinhaAtual, and
    // the two must match.
    item(QStringLiteral("Reativar (canceladas)"), QStringLiteral("Reativarcenceladas1"),
         &TFrmNotas::Reativar);
    item(QStringLiteral("Reabrir (fechadas)"), QStringLiteral("Reabrir1"), &TFrmNotas::Reabrir);
}

TFrmNotas& TFrmNotas::instancia() {
    static QPointer<TFrmNotas> janela;
    if (!janela) {
        janela = new TFrmNotas;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

JanelaCadastro* TFrmNotas::criaEdicao() {
    auto* c = new TFrmCadNota(this);
    // Each new note is prepared by Notas::preparaNovo.
    c->aoNovo = &Notas::preparaNovo;
    return c;
}

TFrmCadNota* TFrmNotas::cadastro() {
    return static_cast<TFrmCadNota*>(edicao());
}

void TFrmNotas::showEvent(QShowEvent* e) {
    // Runs only for shows the program asks for. exibindo_ keeps the restored checkmarks, page and
    // visibility from triggering Carregar.
    if (!e->spontaneous()) {
        exibindo_ = true;
        filtro_.le(ArquivoIni(sessao().arquivoConfig()));
        ativas_->setChecked(filtro_.ativas);
        fechadas_->setChecked(filtro_.fechadas);
        canceladas_->setChecked(filtro_.canceladas);
        barraFiltro_->setCurrentIndex(filtro_.pagina);
        barraFiltro_->setVisible(filtro_.filtrar);
        if (!filtro_.filtrar)
            remetenteFiltro_->mostra(QString());
        exibindo_ = false;
    }
    JanelaLista::showEvent(e);
    // Focus is set after the base showEvent, to the field of the restored page.
    if (!e->spontaneous() && filtro_.filtrar) {
        if (filtro_.pagina == 0)
            dataFiltro_->setFocus();
        else
            remetenteFiltro_->caixa()->setFocus();
    }
}

void TFrmNotas::done(int r) {
    // The filter is saved on every way of closing the list.
    ArquivoIni ini(sessao().arquivoConfig());
    filtro_.grava(ini);
    ini.grava();
    JanelaLista::done(r);
}

void TFrmNotas::Carregar() {
    if (exibindo_)
        return;
    const auto [sql, binds] = Notas::consultaLista(filtro_);
    // The query and its bound values are put into the description right before the base load reads
    // them.
    descricao().sql = sql;
    descricao().binds = binds;
    JanelaLista::Carregar();
}

// All three checkmarks are read again on any click, so the filter always matches the menu.
void TFrmNotas::mudaTiques() {
    filtro_.ativas = ativas_->isChecked();
    filtro_.fechadas = fechadas_->isChecked();
    filtro_.canceladas = canceladas_->isChecked();
    Carregar();
}

void TFrmNotas::Filtrar() {
    ligaFiltro(!filtro_.filtrar);
}

void TFrmNotas::ligaFiltro(bool ligado) {
    filtro_.filtrar = ligado;
    {
        ArquivoIni ini(sessao().arquivoConfig());
        // The on/off state is written to the config at once, not only in done.
        ini.defineLogico(QStringLiteral("Config"), QStringLiteral("FiltrarNotas"), ligado);
        ini.grava();
    }
    barraFiltro_->setVisible(ligado);
    if (ligado) {
        barraFiltro_->setCurrentIndex(filtro_.pagina);
        if (filtro_.pagina == 0)
            dataFiltro_->setFocus();
        else
            remetenteFiltro_->caixa()->setFocus();
    } else {
        // Turning filtering off forgets the sender but keeps the date.
        filtro_.idRemetente = 0;
        remetenteFiltro_->mostra(QString());
    }
    Carregar();
}

void TFrmNotas::escolheRemetente(qint64 id) {
    QSqlQuery q = Sql::executa(
        QStringLiteral("select first 1 idremetente, codremetente, remetente from cnotas where idremetente=?"),
        {id});
    if (!q.next())
        return;
    filtro_.idRemetente = id;
    // Shows "[code] name" from the first matching note, trimmed; a code " 15 " with name "X" shows
    // "[15] X". An id with no notes changes nothing.
    remetenteFiltro_->mostra(QStringLiteral("[") + q.value(1).toString().trimmed() + QStringLiteral("] ") +
                             q.value(2).toString().trimmed());
    Carregar();
}

void TFrmNotas::abreEditor(qint64 id) {
    TFrmCadNota* c = cadastro();
    // salvo begins as the given id. A new note replaces it only when the editor saved. A database
    // error is logged and the list is still refreshed, on the saved id or else on the current row.
    qint64 salvo = id;
    try {
        if (id > 0)
            c->altera(id);
        else
            c->novo();
        if (c->gravou() || id > 0)
            salvo = c->registro().id();
    } catch (const Erro& e) {
        GravaErro(
            {objectName(), QString(), QStringLiteral("TFrmNotas"), QStringLiteral("ErroBanco"), e.texto()});
    }
    if (modelo()->ativo())
        reexibe(salvo > 0 ? salvo : idAtual());
}

void TFrmNotas::Novo() {
    if (!verifica(QStringLiteral("ToolButton1")))
        return;
    abreEditor(0);
}

void TFrmNotas::Alterar() {
    // An empty list has no current note to edit.
    if (modelo()->rowCount() == 0 || !verifica(QStringLiteral("ToolButton2")))
        return;
    abreEditor(idAtual());
}

qint64 TFrmNotas::NovaNota() {
    // Cancelado is set beforehand, so the id is returned only when the note was saved and the flag
    // was cleared during editing; 0 otherwise.
    sessao().Cancelado = true;
    if (!verifica(QStringLiteral("ToolButton1")))
        return 0;
    TFrmCadNota* c = cadastro();
    c->novo();
    return c->gravou() && !sessao().Cancelado ? c->registro().id() : 0;
}

void TFrmNotas::Fechar() {
    // Fechar, Reativar and Reabrir each send the current row to Notas with ConfirmaSenha for the
    // password.
    mudaLinhaAtual(QStringLiteral("Fechar1"), [](qint64 id) { return Notas::fecha(id, ConfirmaSenha); });
}

void TFrmNotas::Reativar() {
    mudaLinhaAtual(QStringLiteral("Reativarcenceladas1"),
                   [](qint64 id) { return Notas::reativa(id, ConfirmaSenha); });
}

void TFrmNotas::Reabrir() {
    mudaLinhaAtual(QStringLiteral("Reabrir1"), [](qint64 id) { return Notas::reabre(id, ConfirmaSenha); });
}

void TFrmNotas::Duplicar() {
    if (modelo()->rowCount() == 0 || !verifica(QStringLiteral("Duplicarnotafiscal1")))
        return;
    qint64 nova = 0;
    // On a database error the failure is logged and nova stays 0, so nothing else happens.
    // Otherwise the list is reloaded on the copy before the copy opens for editing.
    try {
        nova = Notas::duplica(idAtual());
    } catch (const Erro& e) {
        GravaErro(
            {objectName(), QString(), QStringLiteral("TFrmNotas"), QStringLiteral("ErroBanco"), e.texto()});
    }
    if (nova <= 0)
        return;
    atualizaEPosiciona(nova);
    abreEditor(nova);
}
