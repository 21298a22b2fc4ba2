/*
 * The edit dialog for a row of bancos: an integer code and a description of up to 60 characters,
 * laid out in a grid, with saving passed to CadastroBanco::grava on the dialog's record.
 */
#include "TFrmCadBanco.h"

#include "CadastroBanco.h"

#include <QGridLayout>

TFrmCadBanco::TFrmCadBanco(QWidget* parent)
    : JanelaEdicao(QStringLiteral("bancos"), QStringLiteral("Cadastro de bancos..."), parent) {
    setObjectName(QStringLiteral("FrmCadBanco"));
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    poe(g, 0, 0, CampoCadastro::de(CampoCadastro::Tipo::Inteiro, QStringLiteral("codigo"), QStringLiteral("Código:")));
    poe(g, 1, 0, CampoCadastro::texto(QStringLiteral("descricao"), QStringLiteral("Descrição:"), 60));
    g->setColumnStretch(1, 1);
    g->setRowStretch(2, 1);
    corpo()->addLayout(g, 1);
    fixaOrdem();
    resize(460, 180);
}

Resultado TFrmCadBanco::gravaNoMotor() {
    return CadastroBanco::grava(registro());
}
