/*
 * Builds the edit dialog for one guide record of the "gta" table and the grid of its animal lines.
 * Each editor is tied to a record field by a pair of lambdas: one shows the field's value and one
 * writes it back, returning true to accept. The origin lookup lists person and property rows, and
 * when the chosen person has no property it offers to register one. The destination and requester
 * lookups each have a "+" button that registers a new person. Animal lines are edited in a
 * TFrmCadItemGTA dialog that is created once, and every change to a line reloads the grid.
 */
#include "TFrmCadGTA.h"

#include "Auditoria.h"
#include "CampoPesquisa.h"
#include "Dialogos.h"
#include "Funcoes.h"
#include "GradeFilhos.h"
#include "GuiasTransito.h"
#include "ItensGTA.h"
#include "PesquisasComuns.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmCadItemGTA.h"
#include "TFrmCadPropriedade.h"
#include "TFrmPessoas.h"
#include "TFrmPropriedades.h"
#include "Telefone.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Lists active people (status=1) ordered by name. The associate flag is compared after upper(), so
// 'true' in any letter case shows "Sim", and every other value, null included, shows "Não".
const QString kPessoas = QStringLiteral(
    "select id, ccodigo as \"Código\", nome as \"Nome\", (case when upper(associado)='TRUE' then 'Sim' else 'Não' end) "
    "as \"Associado\", rg as \"RG/Inscrição\", cidade as \"Cidade\", endereco as \"Endereço\" from cpessoas "
    "where status=1 order by nome");

// One row per person and active property; a person without property appears once, with no property.
const QString kPessoasPropriedades = QStringLiteral(
    "select pr.id, p.id as id2, p.ccodigo as \"Código\", p.nome as \"Nome\", (case when upper(p.associado)='TRUE' "
    "then 'Sim' else 'Não' end) as \"Associado\", (case when trim(pr.nome)='' then pr.razao else pr.nome end) as "
    "\"Propriedade\", pr.ie as \"Inscrição\", pr.cidade as \"Cidade\", pr.endereco as \"Endereço\" from cpessoas p "
    "left join cpropriedades pr on pr.idpessoa=p.id and pr.status=1 where p.status=1 order by p.nome");

// Fills a lookup with the given list query, the "Nome" column as Campo, and the empty-list
// message; it always returns true.
bool pessoas(Localizacao& loc, const QString& sql) {
    loc.ConsultaLista = sql;
    loc.Campo = QStringLiteral("Nome");
    loc.MensagemVazio = QStringLiteral("Não existem pessoas cadastradas!");
    return true;
}

// Gives the name of one person by id. It is used as the display text of the destination and
// requester lookups, and as the person's name handed to the property list.
QString nomePessoa(const QVariant& id) {
    return Sql::valor(QStringLiteral("select nome from cpessoas where id=?"), {id}).toString();
}

} // namespace

TFrmCadGTA::TFrmCadGTA(QWidget* parent)
    : JanelaEdicao(QStringLiteral("gta"), QStringLiteral("Cadastro de GTA..."), parent) {
    setObjectName(QStringLiteral("FrmCadGTA"));
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);

    datahora_ = new QLineEdit(this);
    datahora_->setObjectName(QStringLiteral("campo_datahora"));
    // Each 9 in the mask is a digit slot and '_' shows the blanks. The fixed width is the width of
    // a sample date and time plus 24 pixels.
    datahora_->setInputMask(QStringLiteral("99/99/9999 99:99;_"));
    datahora_->setFixedWidth(datahora_->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00")) + 24);
    vincula(
        [this] {
            // A null or invalid DATAHORA shows an empty box rather than a malformed date.
            const QDateTime dh = registro().valor(QStringLiteral("DATAHORA")).toDateTime();
            datahora_->setText(dh.isValid() ? dh.toString(QStringLiteral("dd/MM/yyyy hh:mm")) : QString());
        },
        [this] {
            // A box holding only mask characters has no digits, so it is stored as null. Text that
            // does not convert, or converts to an invalid moment, is also stored as null. This
            // lambda always returns true, so a bad date is dropped rather than refused.
            const std::optional<QDateTime> dh = SoNumeros(datahora_->text()).isEmpty()
                                                    ? std::nullopt
                                                    : ConverteDataHora(datahora_->text());
            registro().define(QStringLiteral("DATAHORA"), dh && dh->isValid() ? QVariant(*dh) : QVariant());
            return true;
        });
    poeWidget(g, 0, 0, QStringLiteral("Data / hora:"), datahora_, 1, QStringLiteral("DATAHORA"));

    // The first column of the list query is the property id and the second (id2) is the person's
    // id. The selected row therefore gives the property in IdSelecionado and the person in
    // Id2Selecionado.
    origem_ = pesquisa(
        QStringLiteral("IDORIGEM"), [](const QVariant& id) { return GuiasTransito::textoOrigem(id.toLongLong()); },
        [](Localizacao& loc) { return pessoas(loc, kPessoasPropriedades); });
    // The origin field is not set directly from the row: escolheOrigem decides what to do when the
    // person has no property.
    origem_->escolhidaLinha = [this](const Localizacao& loc) { escolheOrigem(loc.IdSelecionado, loc.Id2Selecionado); };
    poeWidget(g, 1, 0, QStringLiteral("Origem (propriedade):"), origem_, 3, QStringLiteral("IDORIGEM"));

    destino_ = pesquisa(QStringLiteral("IDDESTINO"), nomePessoa, [](Localizacao& loc) { return pessoas(loc, kPessoas); });
    // The button puts the id of a newly registered person into IDDESTINO and refreshes the shown
    // name.
    destino_->adicionaBotao(QStringLiteral("BtnCadastrarDestino"), QStringLiteral("+"),
                            QStringLiteral("Cadastrar pessoa (associado / não associado)"),
                            [this] { cadastraPessoa(QStringLiteral("IDDESTINO"), destino_); });
    poeWidget(g, 2, 0, QStringLiteral("Destinatário:"), destino_, 3, QStringLiteral("IDDESTINO"));

    requerente_ =
        pesquisa(QStringLiteral("IDREQUERENTE"), nomePessoa, [](Localizacao& loc) { return pessoas(loc, kPessoas); });
    requerente_->adicionaBotao(QStringLiteral("BtnCadastrarRequerente"), QStringLiteral("+"),
                               QStringLiteral("Cadastrar pessoa (associado / não associado)"),
                               [this] { cadastraPessoa(QStringLiteral("IDREQUERENTE"), requerente_); });
    poeWidget(g, 3, 0, QStringLiteral("Requerente:"), requerente_, 3, QStringLiteral("IDREQUERENTE"));

    poe(g, 4, 0, CampoCadastro::texto(QStringLiteral("local_destino"), QStringLiteral("Local:"), 100));
    poe(g, 4, 2, CampoCadastro::texto(QStringLiteral("codigo_destino"), QStringLiteral("Código:"), 30));

    fone_ = new QLineEdit(this);
    fone_->setObjectName(QStringLiteral("campo_fone_destino"));
    fone_->setMaxLength(20);
    soDigitos(fone_);
    // When the user leaves the box, its text is replaced with the formatted number, so they see
    // the form that will be stored.
    connect(fone_, &QLineEdit::editingFinished, this, [this] { fone_->setText(FormataTelefone(fone_->text())); });
    vincula([this] { fone_->setText(registro().texto(QStringLiteral("FONE_DESTINO"))); },
            [this] {
                // The number is formatted again here, so a value that was loaded but never edited
                // is also stored formatted. An empty result is stored as null.
                const QString f = FormataTelefone(fone_->text());
                registro().define(QStringLiteral("FONE_DESTINO"), f.isEmpty() ? QVariant() : QVariant(f));
                return true;
            });
    poeWidget(g, 5, 0, QStringLiteral("Telefone:"), fone_, 1, QStringLiteral("FONE_DESTINO"));

    // The last argument turns the chosen city id into the value stored in CODCIDADE_DESTINO.
    CampoPesquisa* cidade = pesquisa(QStringLiteral("CODCIDADE_DESTINO"), &PesquisasComuns::textoCidade,
                                     &PesquisasComuns::cidades, [](qint64 id) { return QVariant(id); });
    cidade->digitosAbrem = false;
    poeWidget(g, 5, 2, QStringLiteral("Município:"), cidade, 1, QStringLiteral("CODCIDADE_DESTINO"));

    poe(g, 6, 0, CampoCadastro::texto(QStringLiteral("codigos"), QStringLiteral("Códigos das GTAs:"), 250), 3);
    // Only the editor columns 1 and 3 stretch, so the label columns keep their natural width.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    corpo()->addLayout(g);

    animais_ = new GradeFilhos(QStringLiteral("Animais"), QStringLiteral("Adicionar [F1]"),
                               {{QStringLiteral("quantidade"), QStringLiteral("Quantidade"), 80, false},
                                {QStringLiteral("tiponatureza"), QStringLiteral("Natureza / Finalidade"), 220, false},
                                {QStringLiteral("especie"), QStringLiteral("Espécie"), 120, false},
                                {QStringLiteral("sexo"), QStringLiteral("Sexo"), 70, false},
                                {QStringLiteral("faixaetaria"), QStringLiteral("Faixa etária"), 120, false}},
                               this);
    // The grid's add, change and delete actions run the item methods below.
    animais_->novo = [this] { AdicionarItem(); };
    animais_->altera = [this] { AlterarItem(); };
    animais_->exclui = [this] { ExcluirItem(); };
    corpo()->addWidget(new QLabel(QStringLiteral(" Animais: "), this));
    corpo()->addWidget(animais_, 1);
    fixaOrdem();
    defineFocoInicial(datahora_);
    resize(820, 560);
}

// The line dialog is created on first use and then kept. Its aoNovo hook reads registro().id()
// each time it runs, so a guide saved just before gets its new id in the new line.
TFrmCadItemGTA* TFrmCadGTA::cadastroItem() {
    if (!item_) {
        item_ = new TFrmCadItemGTA(this);
        item_->aoNovo = [this](Registro& r) { ItensGTA::preparaNovo(r, registro().id()); };
    }
    return item_;
}

// The animal grid is reloaded each time the dialog is prepared, so it matches the record being
// shown.
void TFrmCadGTA::prepara() {
    recarregaItens();
}

// The grid is closed before the base class finishes the dialog.
void TFrmCadGTA::done(int r) {
    animais_->fecha();
    JanelaEdicao::done(r);
}

Resultado TFrmCadGTA::gravaNoMotor() {
    return GuiasTransito::grava(registro());
}

void TFrmCadGTA::recarregaItens() {
    // A record being inserted has no id yet, so -1 is passed instead.
    const qint64 id = registro().estado() == Registro::Estado::Inserindo ? -1 : registro().id();
    animais_->carrega(GuiasTransito::consultaItens(id));
}

// This only acts while the record is being inserted or edited. An id of zero or less means the
// chosen row has no property. In that case the user is asked whether to register one; the property
// list is set up with the person's id and name, and a new property dialog is opened. The new id is
// used only if that dialog saved.
void TFrmCadGTA::escolheOrigem(qint64 idPropriedade, qint64 idPessoa) {
    Registro& r = registro();
    if (r.estado() != Registro::Estado::Inserindo && r.estado() != Registro::Estado::Editando)
        return;
    if (idPropriedade <= 0) {
        if (!sessao().dialogos->pergunta(QStringLiteral("Não existem propriedades cadastradas para a pessoa "
                                                        "selecionada!\r\n\r\nGostaria de cadastrar uma propriedade agora?"),
                                         QStringLiteral("Confirmação"), true))
            return;
        sessao().contexto.IdPessoaAtual = idPessoa;
        TFrmPropriedades* lista = TFrmPessoas::instancia().janelaPropriedades();
        lista->IdPessoa = idPessoa;
        lista->NomePessoa = nomePessoa(idPessoa);
        TFrmCadPropriedade* c = lista->cadastro();
        c->novo();
        if (!c->gravou())
            return;
        idPropriedade = c->registro().id();
    }
    // The origin stores the property id, not the person's id.
    r.define(QStringLiteral("IDORIGEM"), idPropriedade);
    origem_->mostra(GuiasTransito::textoOrigem(idPropriedade));
}

// Outside insert or edit mode this does nothing. An id of zero or less from NovaPessoa means no
// person was created, and the field stays unchanged.
void TFrmCadGTA::cadastraPessoa(const QString& campo, CampoPesquisa* p) {
    Registro& r = registro();
    if (r.estado() != Registro::Estado::Inserindo && r.estado() != Registro::Estado::Editando)
        return;
    sessao().Cancelado = true;
    const qint64 id = TFrmPessoas::instancia().NovaPessoa();
    if (id <= 0)
        return;
    r.define(campo, id);
    p->mostra(nomePessoa(id));
}

// Gravar must succeed first, so that the guide has the id the new line is tied to through aoNovo.
// If the line dialog is cancelled, novo is 0, but the grid is still reloaded.
void TFrmCadGTA::AdicionarItem() {
    if (!Gravar())
        return;
    TFrmCadItemGTA* c = cadastroItem();
    c->novo();
    const qint64 novo = c->gravou() ? c->registro().id() : 0;
    recarregaItens();
    animais_->posiciona(novo);
}

// This does nothing when no row is selected. Otherwise the guide is saved before the line is
// edited, and the cursor goes back to the same line after the reload.
void TFrmCadGTA::AlterarItem() {
    const qint64 id = animais_->idAtual();
    if (id <= 0 || !Gravar())
        return;
    cadastroItem()->altera(id);
    recarregaItens();
    animais_->posiciona(id);
}

// Deleting does not save the guide first. The grid is reloaded only when ItensGTA::exclui returns
// true.
void TFrmCadGTA::ExcluirItem() {
    const qint64 id = animais_->idAtual();
    if (id <= 0)
        return;
    try {
        if (ItensGTA::exclui(id))
            recarregaItens();
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmCadGTA"), QStringLiteral("ErroBanco"), e.texto()});
    }
}
