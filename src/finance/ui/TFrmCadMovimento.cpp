/*
 * Builds the editing window for one row of "movimento_contas" as a grid of five fields, and saves
 * it through MovimentosConta::grava with the window's record. prepara applies the payment lock
 * from DoPagamento each time the window opens and puts focus on the description. done closes
 * through the base window first, then clears the flag and unlocks the fields, so the next opening
 * starts unlocked unless the flag is set again.
 */
#include "TFrmCadMovimento.h"

#include "MovimentosConta.h"

#include <QGridLayout>

TFrmCadMovimento::TFrmCadMovimento(QWidget* parent)
    : JanelaEdicao(QStringLiteral("movimento_contas"), QStringLiteral("Cadastro de movimento de conta..."), parent) {
    setObjectName(QStringLiteral("FrmCadMovimento"));
    using T = CampoCadastro::Tipo;
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    poe(g, 0, 0, CampoCadastro::texto(QStringLiteral("codigo"), QStringLiteral("Código:"), 255));
    CampoCadastro tipo = CampoCadastro::de(T::Lista, QStringLiteral("idtipo"), QStringLiteral("Tipo:"));
    // The type's list stores 0, 1 and 2 in idtipo for the three labels.
    tipo.itens = {{QStringLiteral("Saldo anterior"), 0}, {QStringLiteral("Crédito"), 1}, {QStringLiteral("Débito"), 2}};
    poe(g, 0, 2, tipo);
    poe(g, 1, 0, CampoCadastro::de(T::Data, QStringLiteral("data"), QStringLiteral("Data:")));
    poe(g, 2, 0, CampoCadastro::texto(QStringLiteral("descricao"), QStringLiteral("Descrição:"), 255), 3);
    poe(g, 3, 0, CampoCadastro::de(T::Dinheiro, QStringLiteral("valor"), QStringLiteral("Valor:")));
    // Column 3 takes the spare width and the empty row 4 the spare height, so the fields stay
    // packed at the top left.
    g->setColumnStretch(3, 1);
    g->setRowStretch(4, 1);
    corpo()->addLayout(g, 1);
    fixaOrdem();
    resize(560, 240);
}

void TFrmCadMovimento::habilita(bool livre) {
    // A name with no box is skipped, so a missing field does not stop the other two from changing.
    for (const char* campo : {"IDTIPO", "DATA", "VALOR"})
        if (QWidget* w = caixa(QString::fromLatin1(campo)))
            w->setEnabled(livre);
}

void TFrmCadMovimento::prepara() {
    habilita(!DoPagamento);
    defineFocoInicial(caixa(QStringLiteral("DESCRICAO")));
}

void TFrmCadMovimento::done(int r) {
    JanelaEdicao::done(r);
    DoPagamento = false;
    habilita(true);
}

Resultado TFrmCadMovimento::gravaNoMotor() {
    return MovimentosConta::grava(registro());
}
