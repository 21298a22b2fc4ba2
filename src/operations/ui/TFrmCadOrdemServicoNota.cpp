// The order editor's fiscal note and its "Cadastrar ..." buttons.
#include "TFrmCadOrdemServico.h"

#include "Acesso.h"
#include "Auditoria.h"
#include "CampoPesquisa.h"
#include "Dialogos.h"
#include "Dinheiro.h"
#include "Erro.h"
#include "GanchosOrdensServico.h"
#include "ModeloLista.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmFornecedores.h"
#include "TFrmPessoas.h"
#include "TFrmCadTipoNatureza.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolButton>

namespace {

// Registers a person through the people window's NovaPessoa; an id of zero or below counts as
// nothing registered, so the caller leaves the field as it was.
std::optional<qint64> novaPessoa() {
    const qint64 id = TFrmPessoas::instancia().NovaPessoa();
    return id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

// Checks the user's access to the nature window's button before opening it; without access it
// tells the user and returns no id. Otherwise a fresh TFrmCadTipoNatureza runs novo(), and the new
// record's id is returned only when novo() reports success.
std::optional<qint64> novaNatureza() {
    if (!VerificaAcesso(QStringLiteral("ToolButton1"), QStringLiteral("FrmTipoNatureza"), 0)) {
        sessao().dialogos->informacao(QStringLiteral("Você não tem acesso a esta função!"));
        return std::nullopt;
    }
    TFrmCadTipoNatureza c;
    return c.novo() ? std::optional<qint64>(c.registro().id()) : std::nullopt;
}

// NovoFornecedor yields an optional pair whose first member is taken as the supplier id; an empty
// result means nothing was registered.
std::optional<qint64> novoFornecedor() {
    const auto novo = TFrmFornecedores::NovoFornecedor();
    return novo ? std::optional<qint64>(novo->first) : std::nullopt;
}

} // namespace

// True only while the order record is being inserted or edited and the window is not read-only.
// Every callback that writes to the record checks this first, so a shown-only or closed order
// ignores lookups, Backspace and the "Cadastrar" buttons.
bool TFrmCadOrdemServico::editando() {
    const Registro::Estado e = registro().estado();
    return !leitura_ && (e == Registro::Estado::Inserindo || e == Registro::Estado::Editando);
}

// Adds the "+" button to the lookup and keeps it in cadastrar_ with the note's button; the lambda
// copies campo and novo so they outlive this call.
void TFrmCadOrdemServico::botaoCadastrar(CampoPesquisa* p, const QString& campo, const QString& nome, const QString& dica,
                                         std::function<std::optional<qint64>()> novo) {
    QToolButton* b = p->adicionaBotao(nome, QStringLiteral("+"), dica, [this, campo, novo] { cadastra(campo, novo); });
    cadastrar_ << b;
}

// Returns at once outside editing or when no registration function was given, and a missing id or
// one of zero or below leaves the record untouched. A new note goes through vinculaNota so its
// parties are applied and locked; any other id is written straight into the field, and mostraNota
// then redraws the note and, through mostraPartes, every party lookup, so the new name appears at
// once.
void TFrmCadOrdemServico::cadastra(const QString& campo, const std::function<std::optional<qint64>()>& novo) {
    if (!editando() || !novo)
        return;
    const std::optional<qint64> id = novo();
    if (!id || *id <= 0)
        return;
    if (campo == QLatin1String("IDNOTA")) {
        vinculaNota(*id);
        return;
    }
    registro().define(campo, *id);
    mostraNota();
}

// Must run after montaPartes has filled daNota_ and requerente_, since each button is attached to
// those lookups. Sender, recipient and requester share the people registration, while the carrier
// uses suppliers.
void TFrmCadOrdemServico::montaPartesCadastro() {
    botaoCadastrar(daNota_[0], QStringLiteral("IDTIPONATUREZA"), QStringLiteral("BtnCadastrarNatureza"),
                   QStringLiteral("Cadastrar tipo de natureza"), &novaNatureza);
    botaoCadastrar(daNota_[1], QStringLiteral("IDPRESTADOR"), QStringLiteral("BtnCadastrarPrestador"),
                   QStringLiteral("Cadastrar remetente / prestador"), &novaPessoa);
    botaoCadastrar(daNota_[2], QStringLiteral("IDTOMADOR"), QStringLiteral("BtnCadastrarTomador"),
                   QStringLiteral("Cadastrar destinatário / tomador"), &novaPessoa);
    botaoCadastrar(daNota_[3], QStringLiteral("IDTERCEIRO"), QStringLiteral("BtnCadastrarTerceiro"),
                   QStringLiteral("Cadastrar terceiro"), &novoFornecedor);
    botaoCadastrar(requerente_, QStringLiteral("IDREQUERENTE"), QStringLiteral("BtnCadastrarRequerente"),
                   QStringLiteral("Cadastrar requerente"), &novaPessoa);
}

// Puts the note lookup at row linha, the note's items grid at linha + 1 and the note total at
// linha + 2, each spanning columns 1 to 3 of g.
void TFrmCadOrdemServico::montaNota(QGridLayout* g, int linha) {
    nota_ = pesquisa(QStringLiteral("IDNOTA"), [](const QVariant& id) { return OrdensServico::textoNota(id.toLongLong()); },
                     [](Localizacao& loc) {
                         loc.ConsultaLista = QStringLiteral(
                             "select id, cnumero as \"Número\", emissao as \"Emissão\", remetente as \"Remetente\", "
                             "destinatario as \"Destinatário\", valor as \"Valor\" from cnotas order by id desc, cnumero desc");
                         loc.Campo = QStringLiteral("Número");
                         loc.MensagemVazio = QStringLiteral("Não exitem notas fiscais cadastradas!");
                         return true;
                     });
    // Choosing a note links it only while editing; vinculaNota repeats the check.
    nota_->escolhido = [this](qint64 id) {
        if (editando())
            vinculaNota(id);
    };
    // Clearing the lookup with Backspace removes the link, and mostraNota then enables the four
    // note-driven fields again.
    nota_->limpa = [this] { desvinculaNota(); };
    // The note registration comes from the order hooks, so cadastraNota may be empty; cadastra
    // then returns without doing anything.
    QToolButton* b = nota_->adicionaBotao(QStringLiteral("BtnCadastrarNota"), QStringLiteral("+"),
                                          QStringLiteral("Cadastrar nota fiscal"),
                                          [this] { cadastra(QStringLiteral("IDNOTA"), ganchosOrdensServico().cadastraNota); });
    cadastrar_ << b;
    poeWidget(g, linha, 0, QStringLiteral("Número / Remetente / Destinatário:"), nota_, 3, QStringLiteral("IDNOTA"));

    // The grid takes no focus and no edits: it only lists the items of the linked note.
    itensNota_ = new ModeloLista(this);
    auto* grade = new QTableView(this);
    grade->setObjectName(QStringLiteral("GradeItensNota"));
    grade->setModel(itensNota_);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setFocusPolicy(Qt::NoFocus);
    grade->verticalHeader()->hide();
    grade->setMaximumHeight(110);
    g->addWidget(grade, linha + 1, 1, 1, 3);
    totalNota_ = new QLabel(this);
    totalNota_->setObjectName(QStringLiteral("rotulo_total_nota"));
    g->addWidget(totalNota_, linha + 2, 1, 1, 3, Qt::AlignRight);
    // Each time the record is shown, the note, its items and total, and all party names are
    // redrawn.
    vincula([this] { mostraNota(); });
}

// OrdensServico::vinculaNota decides whether the link is accepted and writes the note's data into
// the record; when it refuses, nothing is redrawn.
void TFrmCadOrdemServico::vinculaNota(qint64 idNota) {
    if (!editando() || !OrdensServico::vinculaNota(registro(), idNota))
        return;
    mostraNota();
}

void TFrmCadOrdemServico::desvinculaNota() {
    if (!editando())
        return;
    // Zero stands for no note. Only IDNOTA is cleared; the other fields keep whatever they hold,
    // and mostraNota unlocks them and blanks the total.
    registro().define(QStringLiteral("IDNOTA"), 0);
    mostraNota();
}

void TFrmCadOrdemServico::mostraNota() {
    // An id below 1 means no note: the four note-driven lookups are enabled and the item query
    // still runs, with that id as its parameter. Any id of 1 or more disables them.
    const qint64 id = registro().valor(QStringLiteral("IDNOTA")).toLongLong();
    nota_->mostra(OrdensServico::textoNota(id));
    for (CampoPesquisa* p : daNota_)
        p->setEnabled(id < 1);
    mostraPartes();
    // A database error while listing the items or reading the total is logged through GravaErro
    // with the window's name and not rethrown, so the editor stays open with what was already
    // shown.
    try {
        itensNota_->defineConsulta(QStringLiteral("select id, ccodigo, descricao, unidade, quantidade, valor, total from citens_nota "
                                                  "where idnota=? order by id"),
                                   {id});
        itensNota_->defineColunas({{QStringLiteral("ccodigo"), QStringLiteral("Código"), -1, false},
                                   {QStringLiteral("descricao"), QStringLiteral("Item"), 180, false},
                                   {QStringLiteral("unidade"), QStringLiteral("Unidade"), -1, false},
                                   {QStringLiteral("quantidade"), QStringLiteral("Quantidade"), -1, false},
                                   {QStringLiteral("valor"), QStringLiteral("Valor unitário"), -1, true},
                                   {QStringLiteral("total"), QStringLiteral("Total"), -1, true}});
        itensNota_->atualiza();
        // For a linked note the total is read from notas and formatted as money with the session's
        // monetary decimals; with no note, no query is made and the label is emptied.
        const QVariant total = id > 0 ? Sql::valor(QStringLiteral("select valor from notas where id=?"), {id}) : QVariant();
        totalNota_->setText(id > 0 ? QStringLiteral("Total da nota: ")
                                         + Dinheiro::deValor(total).formata(sessao().DecimaisMonetarios)
                                   : QString());
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmCadOrdemServico"), QStringLiteral("ErroBanco"), e.texto()});
    }
}
