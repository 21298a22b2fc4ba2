/*
 * Lists the rural properties of one owner. The list is described once by descricaoPropriedades,
 * and the owner's id and name are set from outside in IdPessoa and NomePessoa. showEvent turns
 * those two fields into the list's query and caption. The editor built by criaEdicao stamps the
 * same owner on each new property.
 */
#include "TFrmPropriedades.h"

#include "ContextoMembros.h"
#include "ModeloLista.h"
#include "Propriedades.h"
#include "Registro.h"
#include "TFrmCadPropriedade.h"

#include <QShowEvent>

namespace {

DescricaoLista descricaoPropriedades() {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmPropriedades");
    d.tabela = QStringLiteral("propriedades");
    d.rotulo = QStringLiteral("propriedade");
    d.campoBusca = QStringLiteral("nome");
    d.menuRelatorios = QStringLiteral("MenuPropriedades");
    // An id of 0 or less publishes no current property, so reports see an empty value rather than
    // a bad id.
    d.publicaContexto = [](qint64 id) { PublicaPropriedadeAtual(id > 0 ? std::optional<qint64>(id) : std::nullopt); };
    d.colunas = {{QStringLiteral("serie"), QStringLiteral("Série"), -1, false},
                 {QStringLiteral("nome"), QStringLiteral("Nome"), 220, false},
                 {QStringLiteral("razao"), QStringLiteral("Razão Social"), 220, false},
                 {QStringLiteral("area"), QStringLiteral("Área (ha)"), -1, false},
                 {QStringLiteral("colaboradores"), QStringLiteral("Colaboradores"), -1, false},
                 {QStringLiteral("tel"), QStringLiteral("Telefone"), 120, false},
                 {QStringLiteral("cnpj"), QStringLiteral("CNPJ"), 140, false},
                 {QStringLiteral("inss"), QStringLiteral("INSS"), 110, false},
                 {QStringLiteral("caepf"), QStringLiteral("CAEPF"), -1, false}};
    // Deleting a row is left entirely to Propriedades::exclui.
    d.exclusao = &Propriedades::exclui;
    return d;
}

} // namespace

TFrmPropriedades::TFrmPropriedades(QWidget* parent) : JanelaLista(descricaoPropriedades(), parent) {
    resize(900, 480);
}

JanelaCadastro* TFrmPropriedades::criaEdicao() {
    auto* c = new TFrmCadPropriedade(this);
    // IdPessoa is read when a new row is prepared, not when the editor is built, so the owner in
    // force at that moment is the one stamped.
    c->aoNovo = [this](Registro& r) { Propriedades::preparaNova(r, IdPessoa); };
    return c;
}

TFrmCadPropriedade* TFrmPropriedades::cadastro() {
    return static_cast<TFrmCadPropriedade*>(edicao());
}

void TFrmPropriedades::showEvent(QShowEvent* e) {
    // Only shows the program asks for rebuild the query. A spontaneous show, sent by the window
    // system, keeps the query and caption already built. Both are set before
    // JanelaLista::showEvent so that call sees this owner's values.
    if (!e->spontaneous()) {
        descricao().sql = Propriedades::consultaLista(IdPessoa);
        descricao().titulo = QStringLiteral("Propriedades de ") + NomePessoa;
    }
    // The caption from NomePessoa is then replaced by the first row's owner column. An empty list
    // keeps the NomePessoa caption.
    JanelaLista::showEvent(e);
    // The caption names the owner as the list gives him.
    if (!e->spontaneous() && modelo()->rowCount() > 0)
        setWindowTitle(QStringLiteral("Propriedades de ") + modelo()->valor(0, QStringLiteral("proprietario")).toString());
}

