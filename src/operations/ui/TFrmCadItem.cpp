/*
 * Builds the item editor on the itens table. It has a code box, a group lookup with a quick add of
 * groups, a description, a unit box completed from Itens::unidades, and remarks. New rows come
 * from Itens::preparaNovo and saving from Itens::grava; after a refusal the boxes are reloaded
 * from the record.
 */
#include "TFrmCadItem.h"

#include "CampoPesquisa.h"
#include "CompletaTexto.h"
#include "Itens.h"
#include "PesquisasComuns.h"
#include "Registro.h"
#include "TFrmCoringa.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The table name is shared by the group's display text and the quick add, so both work on the same
// kinds.
const QString kGrupos = QStringLiteral("tipo_grupo_itens");

} // namespace

TFrmCadItem::TFrmCadItem(QWidget* parent)
    : JanelaEdicao(QStringLiteral("itens"), QStringLiteral("Cadastro de itens..."), parent) {
    setObjectName(QStringLiteral("FrmCadItem"));
    setWindowTitle(QStringLiteral("Cadastro de itens"));
    using T = CampoCadastro::Tipo;
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    QWidget* codigo = poe(g, 0, 0, CampoCadastro::de(T::Inteiro, QStringLiteral("codigo"), QStringLiteral("Código:")));
    grupo_ = pesquisa(
        QStringLiteral("IDTIPOGRUPOITENS"), [](const QVariant& id) { return PesquisasComuns::textoTipo(kGrupos, id); },
        &Itens::grupos);
    grupo_->setObjectName(QStringLiteral("campo_idtipogrupoitens"));
    grupo_->botaoLocalizar()->setToolTip(QStringLiteral("Localizar grupo de itens"));
    // A successful quick add picks the new group's id (novo->first) as if it had been chosen from
    // the lookup.
    grupo_->adicionaBotao(QStringLiteral("BtnCadastrarGrupo"), QStringLiteral("+"), QStringLiteral("Cadastrar grupo de itens"),
                          [this] {
                              // A cancelled quick add leaves the field as it was.
                              if (const auto novo = TFrmCoringa::AdicionaRapido(kGrupos, QStringLiteral("Grupos de itens"),
                                                                                this))
                                  grupo_->escolhido(novo->first);
                          });
    poeWidget(g, 1, 0, QStringLiteral("Grupo:"), grupo_, 1, QStringLiteral("IDTIPOGRUPOITENS"));
    poe(g, 2, 0, CampoCadastro::texto(QStringLiteral("descricao"), QStringLiteral("Descrição:"), 100));
    unidade_ = static_cast<QLineEdit*>(
        poe(g, 3, 0, CampoCadastro::texto(QStringLiteral("unidade"), QStringLiteral("Unidade / medida:"), 20)));
    // The completion is parented to the unit box, so no owner is kept here.
    new CompletaTexto(unidade_, &Itens::unidades, &Itens::completaUnidade);
    poe(g, 4, 0, CampoCadastro::de(T::Memo, QStringLiteral("obs"), QStringLiteral("Observações:")));
    g->setColumnStretch(1, 1);
    corpo()->addLayout(g);
    aoNovo = [](Registro& r) { Itens::preparaNovo(r); };
    // Both this and prepara put the cursor on the code. prepara finds the box by field name and
    // skips it when there is none.
    defineFocoInicial(codigo);
    fixaOrdem();
    resize(560, sizeHint().height());
}

void TFrmCadItem::prepara() {
    if (QWidget* c = caixa(QStringLiteral("CODIGO")))
        c->setFocus();
}

Resultado TFrmCadItem::gravaNoMotor() {
    // A successful save is not reloaded here.
    const Resultado r = Itens::grava(registro());
    // A refused code of 0 comes back with the next code in its place.
    if (!r.ok())
        recarrega();
    return r;
}
