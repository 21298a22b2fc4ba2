/*
 * Edits one protocol and its documents as a single unit of work held in edicao_. The constructor
 * builds lookups for type, person and responsible user, a read-only total and a documents grid
 * whose callbacks reach NovoDocumento, AlteraDocumento and ExcluiDocumento. prepara refills the
 * displays each time the editor opens and sets responsavel_, which gates handing over and every
 * document change. Each document change first saves the protocol with Gravar, then reloads the
 * grid and the total read back from the protocol table. Confirma commits edicao_ only when the
 * type's required documents exist, and done calls edicao_.descarta() on every close.
 */
#include "TFrmCadProtocolo.h"

#include "Auditoria.h"
#include "CampoPesquisa.h"
#include "Dialogos.h"
#include "Dinheiro.h"
#include "DocumentosProtocolo.h"
#include "GanchosTelas.h"
#include "GradeFilhos.h"
#include "Protocolos.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmCadDocProtocolo.h"
#include "TFrmPessoas.h"
#include "TFrmTipoProtocolo.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// True only while the record is being inserted or edited. The lookup callbacks check it so that a
// protocol that is only being viewed is never changed.
bool editando(const Registro& r) {
    return r.estado() == Registro::Estado::Inserindo || r.estado() == Registro::Estado::Editando;
}

} // namespace

TFrmCadProtocolo::TFrmCadProtocolo(QWidget* parent)
    : JanelaEdicao(QStringLiteral("protocolo"), QStringLiteral("Cadastro de protocolo..."), parent) {
    setObjectName(QStringLiteral("FrmCadProtocolo"));
    using T = CampoCadastro::Tipo;
    // "Confirma" commits the unit of work, or keeps it open when the type's documents are missing.
    botaoConfirma()->disconnect(this);
    // The disconnect(this) just above drops the button's existing connections to this window, so a
    // click runs Confirma alone.
    connect(botaoConfirma(), &QPushButton::clicked, this, &TFrmCadProtocolo::Confirma);

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    poe(g, 0, 0, CampoCadastro::de(T::Inteiro, QStringLiteral("codigo"), QStringLiteral("Código:")));
    poe(g, 0, 2, CampoCadastro::de(T::Data, QStringLiteral("data"), QStringLiteral("Data:")));

    tipo_ = new CampoPesquisa(QStringLiteral("campo_idtipoprotocolo"), this);
    tipo_->digitosAbrem = false;
    // Fills the lookup's list query, names the aliased column to search in and sets the message
    // for an empty table. It returns true, unlike the user field's prepara below.
    tipo_->prepara = [](Localizacao& loc) {
        loc.ConsultaLista = QStringLiteral("select id, descricao as \"Tipo de protocolo\" from tipo_protocolo order by descricao");
        loc.Campo = QStringLiteral("Tipo de protocolo");
        loc.MensagemVazio = QStringLiteral("Não existem tipos de protocolo cadastrados!");
        return true;
    };
    tipo_->escolhido = [this](qint64 id) { escolheTipo(id); };
    // Does nothing outside edit mode. Otherwise it stores 0 as "no type" and blanks the shown
    // description.
    tipo_->limpa = [this] {
        if (!editando(registro()))
            return;
        registro().define(QStringLiteral("IDTIPOPROTOCOLO"), 0);
        tipo_->mostra(QString());
    };
    // A positive id from the type register is applied as if it had been picked from the list.
    // escolheTipo itself returns outside edit mode, so here the register can still open while the
    // protocol is only being viewed.
    tipo_->adicionaBotao(QStringLiteral("BtnCadastrarTipo"), QStringLiteral("+"),
                         QStringLiteral("Cadastrar tipo de protocolo"), [this] {
                             const qint64 id = TFrmTipoProtocolo::instancia().NovoTipo();
                             if (id > 0)
                                 escolheTipo(id);
                         });
    poeWidget(g, 1, 0, QStringLiteral("Tipo de protocolo:"), tipo_, 3, QStringLiteral("IDTIPOPROTOCOLO"));

    pessoa_ = new CampoPesquisa(QStringLiteral("campo_idpessoa"), this);
    pessoa_->digitosAbrem = false;
    pessoa_->prepara = [](Localizacao& loc) {
        loc.ConsultaLista = QStringLiteral("select id, Nome, Cidade, UF, CPF from cpessoas where status=1 order by nome");
        loc.Campo = QStringLiteral("Nome");
        loc.MensagemVazio = QStringLiteral("Não existem pessoas cadastradas!");
        return true;
    };
    pessoa_->escolhido = [this](qint64 id) { escolhePessoa(id); };
    pessoa_->limpa = [this] {
        if (!editando(registro()))
            return;
        registro().define(QStringLiteral("IDPESSOA"), 0);
        pessoa_->mostra(QString());
    };
    pessoa_->adicionaBotao(QStringLiteral("BtnCadastrarPessoa"), QStringLiteral("+"),
                           QStringLiteral("Cadastrar pessoa (associado / não associado)"), [this] {
                               // Unlike the type button, this checks edit mode before opening the
                               // person register.
                               if (!editando(registro()))
                                   return;
                               const qint64 id = TFrmPessoas::instancia().NovaPessoa();
                               if (id > 0)
                                   escolhePessoa(id);
                           });
    poeWidget(g, 2, 0, QStringLiteral("Pessoa (associado / não associado):"), pessoa_, 3, QStringLiteral("IDPESSOA"));

    poe(g, 3, 0, CampoCadastro::texto(QStringLiteral("responsavel"), QStringLiteral("Responsável pela entrega / retirada:"), 100), 3);
    poe(g, 4, 0, CampoCadastro::texto(QStringLiteral("documentoresponsavel"), QStringLiteral("Doc. do responsável:"), 100), 3);

    // Responsibility is handed over only with the new user's password: any key or the button asks for it.
    usuario_ = new CampoPesquisa(QStringLiteral("campo_idusuario"), this);
    usuario_->digitosAbrem = false;
    // Runs TrocaResponsavel instead of filling the lookup, and returns false where the other
    // lookups return true.
    usuario_->prepara = [this](Localizacao&) {
        TrocaResponsavel();
        return false;
    };
    poeWidget(g, 5, 0, QStringLiteral("Usuário responsável:"), usuario_, 3, QStringLiteral("IDUSUARIO"));

    poe(g, 6, 0, CampoCadastro::de(T::Memo, QStringLiteral("descricao"), QStringLiteral("Descrição:")), 3)
        ->setMaximumHeight(96);
    // Read-only and never focused. It is not bound to the record: mostraValor fills it from the
    // saved protocol.
    valor_ = new QLineEdit(this);
    valor_->setObjectName(QStringLiteral("campo_valor"));
    valor_->setReadOnly(true);
    valor_->setFocusPolicy(Qt::NoFocus);
    valor_->setAlignment(Qt::AlignRight);
    auto* rotuloValor = new QLabel(QStringLiteral("Valor:"), this);
    rotuloValor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(rotuloValor, 7, 0);
    g->addWidget(valor_, 7, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    corpo()->addLayout(g);

    documentos_ = new GradeFilhos(QStringLiteral("Documentos"), QStringLiteral("Novo [F1]"),
                                  {{QStringLiteral("tipodocumento"), QStringLiteral("Tipo de documento"), 240, false},
                                   {QStringLiteral("competencia"), QStringLiteral("Competência"), 90, false},
                                   {QStringLiteral("numero"), QStringLiteral("Número"), 140, false},
                                   {QStringLiteral("valor"), QStringLiteral("Valor"), 100, true}},
                                  this);
    documentos_->novo = [this] { NovoDocumento(); };
    documentos_->altera = [this] { AlteraDocumento(); };
    documentos_->exclui = [this] { ExcluiDocumento(); };
    corpo()->addWidget(documentos_, 1);
    fixaOrdem();
    defineFocoInicial(caixa(QStringLiteral("codigo")));
    resize(760, 620);
}

// Created on first use and kept. aoNovo stamps each new document with registro().id() at the
// moment the document is created, so the protocol must already be saved; NovoDocumento runs Gravar
// first.
TFrmCadDocProtocolo* TFrmCadProtocolo::cadastroDocumento() {
    if (!documento_) {
        documento_ = new TFrmCadDocProtocolo(this);
        documento_->aoNovo = [this](Registro& r) { DocumentosProtocolo::preparaNovo(r, registro().id()); };
    }
    return documento_;
}

// Resets confirmado_ so an earlier accepted edit is not reported again.
void TFrmCadProtocolo::prepara() {
    confirmado_ = false;
    Registro& r = registro();
    tipo_->mostra(Sql::valor(QStringLiteral("select descricao from tipo_protocolo where id=?"),
                             {r.valor(QStringLiteral("IDTIPOPROTOCOLO"))})
                      .toString());
    pessoa_->mostra(Sql::valor(QStringLiteral("select nome from pessoas where id=?"), {r.valor(QStringLiteral("IDPESSOA"))})
                        .toString());
    QSqlQuery u = Sql::executa(QStringLiteral("select nome, usuario from usuarios where id=?"),
                               {r.valor(QStringLiteral("IDUSUARIO"))});
    const bool novo = r.estado() == Registro::Estado::Inserindo;
    // A new record shows the logged-in user. Otherwise it shows the user's nome, or the usuario
    // column when nome is blank after trimming, or nothing when no row matches. For example, a
    // nome of "  " with a login "op1" shows "op1".
    usuario_->mostra(novo ? sessao().UsuarioLogado
                          : (u.next() ? (Sql::texto(u.value(0)).trimmed().isEmpty() ? Sql::texto(u.value(1))
                                                                                   : Sql::texto(u.value(0)))
                                      : QString()));
    recarregaDocumentos();
    mostraValor();
    // Only an existing record can belong to another user. The message reads the name from
    // usuario_'s box, so usuario_->mostra has to run first.
    const bool outro = !novo && Protocolos::responsavelEhOutro(r);
    habilitaResponsavel(!outro);
    if (outro)
        sessao().dialogos->informacao(QStringLiteral("O protocolo atual é de responsabilidade do usuário \"")
                                      + usuario_->caixa()->text()
                                      + QStringLiteral("\"! Somente o usuário responsável pode fazer alterações no "
                                                       "protocolo atual!"));
}

// Besides enabling the widgets, responsavel_ makes TrocaResponsavel and the three document methods
// return at once when it is false.
void TFrmCadProtocolo::habilitaResponsavel(bool sim) {
    responsavel_ = sim;
    usuario_->setEnabled(sim);
    documentos_->habilita(sim);
}

// Reads the total stored on the protocol instead of summing the grid. A record being inserted, or
// an invalid value such as no row, is formatted as 0.
void TFrmCadProtocolo::mostraValor() {
    const QVariant v = registro().estado() == Registro::Estado::Inserindo
                           ? QVariant()
                           : Sql::valor(QStringLiteral("select valor from protocolo where id=?"), {registro().id()});
    valor_->setText(Dinheiro::deValor(v.isValid() ? v : QVariant(0)).formata());
}

void TFrmCadProtocolo::recarregaDocumentos(qint64 posicao) {
    // A new record has no saved id, so -1 is used and the grid loads empty.
    const qint64 id = registro().estado() == Registro::Estado::Inserindo ? -1 : registro().id();
    documentos_->carrega(QStringLiteral("select * from cdocumentos_protocolo where idprotocolo=") + QString::number(id)
                         + QStringLiteral(" order by id"));
    // A positive posicao moves the grid to that document id after the reload; 0 keeps wherever
    // carrega leaves it.
    if (posicao > 0)
        documentos_->posiciona(posicao);
}

void TFrmCadProtocolo::escolheTipo(qint64 id) {
    Registro& r = registro();
    if (!editando(r))
        return;
    // Protocolos::aplicaTipo may set IDUSUARIO. If it was 0 or less before and is positive
    // afterwards (0 becoming 12, for example), the logged-in user's name is shown.
    const qint64 antes = r.valor(QStringLiteral("IDUSUARIO")).toLongLong();
    Protocolos::aplicaTipo(r, id);
    tipo_->mostra(Sql::valor(QStringLiteral("select descricao from tipo_protocolo where id=?"), {id}).toString());
    if (antes <= 0 && r.valor(QStringLiteral("IDUSUARIO")).toLongLong() > 0)
        usuario_->mostra(sessao().UsuarioLogado);
}

void TFrmCadProtocolo::escolhePessoa(qint64 id) {
    Registro& r = registro();
    if (!editando(r))
        return;
    // The id is stored only when a person row with that id exists; an unknown id leaves both the
    // record and the display unchanged.
    const QVariant nome = Sql::valor(QStringLiteral("select nome from pessoas where id=?"), {id});
    if (!nome.isValid())
        return;
    r.define(QStringLiteral("IDPESSOA"), id);
    pessoa_->mostra(nome.toString());
}

void TFrmCadProtocolo::TrocaResponsavel() {
    if (!responsavel_ || !editando(registro()))
        return;
    // An id of 0 or less means that no user was confirmed, and nothing changes. An empty name from
    // defineResponsavel keeps the old display.
    const qint64 id = UsuarioConfirmado();
    if (id <= 0)
        return;
    const QString nome = Protocolos::defineResponsavel(registro(), id);
    if (!nome.isEmpty())
        usuario_->mostra(nome);
}

Resultado TFrmCadProtocolo::gravaNoMotor() {
    return Protocolos::grava(registro());
}

void TFrmCadProtocolo::Confirma() {
    // When saving fails the window stays open and nothing is committed.
    if (!Gravar())
        return;
    try {
        // Checked after the save, against the saved state. When documents are missing, the window
        // stays open and the unit of work stays uncommitted.
        if (Protocolos::faltamDocumentos(registro())) {
            sessao().dialogos->informacao(QStringLiteral("Este tipo de protocolo exige o cadastro de documentos!"));
            return;
        }
        documentos_->fecha();
        edicao_.confirma();
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmCadProtocolo"), QStringLiteral("ErroBanco"), e.texto()});
        return;
    }
    confirmado_ = true;
    // Cancelado is cleared before accept() so that callers see a completed edit.
    sessao().Cancelado = false;
    accept();
}

void TFrmCadProtocolo::done(int r) {
    // The grid is closed before the unit of work is discarded.
    documentos_->fecha();
    // Leaving in any other way than an accepted "Confirma" undoes everything saved since the editor opened.
    edicao_.descarta();
    JanelaEdicao::done(r);
}

void TFrmCadProtocolo::NovoDocumento() {
    // Gravar gives a new protocol its id before the document editor stamps it through aoNovo.
    if (!responsavel_ || !Gravar())
        return;
    TFrmCadDocProtocolo* c = cadastroDocumento();
    c->novo();
    // The grid moves to the new document only when the editor saved one. The total is reread
    // because the documents' values change the protocol's stored value.
    recarregaDocumentos(c->gravou() ? c->registro().id() : 0);
    mostraValor();
}

void TFrmCadProtocolo::AlteraDocumento() {
    // The id is read before Gravar; 0 or less means that no document row is current.
    const qint64 id = documentos_->idAtual();
    if (!responsavel_ || id <= 0 || !Gravar())
        return;
    cadastroDocumento()->altera(id);
    recarregaDocumentos(id);
    mostraValor();
}

void TFrmCadProtocolo::ExcluiDocumento() {
    const qint64 id = documentos_->idAtual();
    if (!responsavel_ || id <= 0)
        return;
    try {
        // No Gravar here, because the document already exists. exclui asks for a password through
        // ConfirmaSenha; false means nothing was deleted and nothing is reloaded.
        if (!DocumentosProtocolo::exclui(id, ConfirmaSenha))
            return;
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmCadProtocolo"), QStringLiteral("ErroBanco"), e.texto()});
        return;
    }
    recarregaDocumentos();
    mostraValor();
}
