/*
 * Builds the dialog that edits one animal line of a guide, bound to the "itens_gta" table. It
 * stacks quantity, nature lookup, sex, species and age range in a one-column grid. Saving goes
 * through ItensGTA::grava; the guide id of a new line comes from the owning dialog's aoNovo hook.
 */
#include "TFrmCadItemGTA.h"

#include "CampoPesquisa.h"
#include "Dialogos.h"
#include "ItensGTA.h"
#include "PesquisasComuns.h"
#include "Registro.h"

#include <QGridLayout>

TFrmCadItemGTA::TFrmCadItemGTA(QWidget* parent)
    : JanelaEdicao(QStringLiteral("itens_gta"), QStringLiteral("Animais da GTA..."), parent) {
    setObjectName(QStringLiteral("FrmCadItemGTA"));
    using T = CampoCadastro::Tipo;
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    // poe returns the widget it placed, which is kept as a fallback for the initial focus.
    QWidget* quantidade = poe(g, 0, 0, CampoCadastro::de(T::Inteiro, QStringLiteral("quantidade"), QStringLiteral("Quantidade:")));
    // The nature list comes from tipo_natureza ordered by description. The shown text comes from
    // PesquisasComuns::textoTipo for that table.
    CampoPesquisa* natureza = pesquisa(
        QStringLiteral("IDTIPONATUREZA"),
        [](const QVariant& id) { return PesquisasComuns::textoTipo(QStringLiteral("tipo_natureza"), id); },
        [](Localizacao& loc) {
            loc.ConsultaLista = QStringLiteral("select id, cfop as CFOP, digito as \"Dígito\", descricao as \"Descrição\" "
                                               "from tipo_natureza order by descricao");
            loc.Campo = QStringLiteral("Descrição");
            loc.MensagemVazio = QStringLiteral("Não existem tipos de natureza cadastrados!");
            return true;
        });
    poeWidget(g, 1, 0, QStringLiteral("Natureza / Finalidade:"), natureza, 1, QStringLiteral("IDTIPONATUREZA"));
    CampoCadastro sexo = CampoCadastro::de(T::Lista, QStringLiteral("idsexo"), QStringLiteral("Sexo:"));
    // Each entry pairs the label shown with the letter stored in idsexo.
    sexo.itens = {{QStringLiteral("Fêmea"), QStringLiteral("F")}, {QStringLiteral("Macho"), QStringLiteral("M")}};
    poe(g, 2, 0, sexo);
    poe(g, 3, 0, CampoCadastro::texto(QStringLiteral("especie"), QStringLiteral("Espécie:"), 50));
    poe(g, 4, 0, CampoCadastro::texto(QStringLiteral("faixaetaria"), QStringLiteral("Faixa etária:"), 50));
    g->setColumnStretch(1, 1);
    corpo()->addLayout(g);
    fixaOrdem();
    // The quantity text box found by caixa is preferred; if there is none, the widget returned by
    // poe gets the focus.
    defineFocoInicial(caixa(QStringLiteral("quantidade")) ? caixa(QStringLiteral("quantidade")) : quantidade);
    // The width is fixed and the height comes from the layout's size hint.
    resize(480, sizeHint().height());
}

Resultado TFrmCadItemGTA::gravaNoMotor() {
    return ItensGTA::grava(registro());
}
