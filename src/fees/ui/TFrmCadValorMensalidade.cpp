/*
 * Edit form for a fee band, meaning the amount that applies to an area range in hectares and a
 * worker range, with its late penalty and daily interest. Saving goes through
 * FaixasMensalidade::grava. Area limits and interest use decimal fields with four places, so
 * values such as 12.5000 ha or a daily rate of 0.0330 keep their precision.
 */
#include "TFrmCadValorMensalidade.h"

#include "FaixasMensalidade.h"
#include "Registro.h"

#include <QGridLayout>
#include <QLineEdit>

TFrmCadValorMensalidade::TFrmCadValorMensalidade(QWidget* parent)
    : JanelaEdicao(QStringLiteral("valor_mensalidade"), QStringLiteral("Cadastro tipos de valores de mensalidade..."),
                   parent) {
    setObjectName(QStringLiteral("FrmCadValorMensalidade"));
    using T = CampoCadastro::Tipo;
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    poe(g, 0, 0, CampoCadastro::texto(QStringLiteral("descricao"), QStringLiteral("Descrição:"), 100), 3);
    // The last argument registers the widget under its record field, like the other fields.
    poeWidget(g, 1, 0, QStringLiteral("Área mín. (ha)"), campoDecimal(QStringLiteral("AREAMIN"), 4), 1,
              QStringLiteral("AREAMIN"));
    poeWidget(g, 1, 2, QStringLiteral("Área máx. (ha)"), campoDecimal(QStringLiteral("AREAMAX"), 4), 1,
              QStringLiteral("AREAMAX"));
    // The worker limits are whole numbers. The valuation rule treats both ends of a band as
    // included.
    poe(g, 2, 0, CampoCadastro::de(T::Inteiro, QStringLiteral("colaboradoresmin"), QStringLiteral("Mín. de colaboradores:")));
    poe(g, 2, 2, CampoCadastro::de(T::Inteiro, QStringLiteral("colaboradoresmax"), QStringLiteral("Máx. de colaboradores:")));
    poe(g, 3, 0, CampoCadastro::de(T::Dinheiro, QStringLiteral("valor"), QStringLiteral("Valor:")));
    // The penalty is a money amount, separate from the daily interest rate below.
    poe(g, 4, 0, CampoCadastro::de(T::Dinheiro, QStringLiteral("multa"), QStringLiteral("Multa por atraso:")));
    poeWidget(g, 4, 2, QStringLiteral("Juros (dia) por atraso:"), campoDecimal(QStringLiteral("JUROS"), 4), 1,
              QStringLiteral("JUROS"));
    g->setColumnStretch(3, 1);
    corpo()->addLayout(g);
    fixaOrdem();
    resize(560, sizeHint().height());
}

Resultado TFrmCadValorMensalidade::gravaNoMotor() {
    return FaixasMensalidade::grava(registro());
}
