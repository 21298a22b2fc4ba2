/*
 * Editor for one neighbour row of the divisas table: one description field, each new row stamped
 * with the owning property's id, and saving handed to Propriedades::gravaConfrontante.
 */
#include "TFrmCadConfrontante.h"

#include "Propriedades.h"
#include "Registro.h"

#include <QGridLayout>

TFrmCadConfrontante::TFrmCadConfrontante(QWidget* parent)
    : JanelaEdicao(QStringLiteral("divisas"), QStringLiteral("Confrontantes..."), parent) {
    setObjectName(QStringLiteral("FrmCadConfrontante"));
    auto* g = new QGridLayout;
    poe(g, 0, 0, CampoCadastro::texto(QStringLiteral("descricao"), QStringLiteral("Nome / descrição:"), 100));
    g->setColumnStretch(1, 1);
    corpo()->addLayout(g);
    // IdPropriedade is read when the new row is made, so its value at that moment is what gets
    // stored.
    aoNovo = [this](Registro& r) { r.define(QStringLiteral("IDPROPRIEDADE"), IdPropriedade); };
    resize(560, sizeHint().height());
}

Resultado TFrmCadConfrontante::gravaNoMotor() {
    return Propriedades::gravaConfrontante(registro());
}
