/*
 * Builds the editor for a product line of an order on itens_ordem_servico. It has an item lookup,
 * a read-only unit taken from the chosen item, a quantity with 4 decimals, and a unit price.
 * Choosing an item, whether from the lookup or through the cadastraItem hook, refreshes the unit,
 * and prepara shows it for a line being altered. IdOrdem must be set before novo, because aoNovo
 * reads it when the row is prepared.
 */
#include "TFrmCadItemOS.h"

#include "CampoPesquisa.h"
#include "GanchosMembros.h"
#include "ItensOrdemServico.h"
#include "Registro.h"
#include "Sessao.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>

TFrmCadItemOS::TFrmCadItemOS(QWidget* parent)
    : JanelaEdicao(QStringLiteral("itens_ordem_servico"), QStringLiteral("Cadastro de itens de nota de entrada..."), parent) {
    setObjectName(QStringLiteral("FrmCadItemOS"));
    setWindowTitle(QStringLiteral("Cadastro de itens de nota de entrada"));
    using T = CampoCadastro::Tipo;
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    item_ = pesquisa(
        QStringLiteral("IDITEM"), [](const QVariant& id) { return ItensOrdemServico::textoItem(id.toLongLong()); },
        [](Localizacao& loc) { return ItensOrdemServico::itens(loc, QString()); });
    item_->setObjectName(QStringLiteral("campo_iditem"));
    // The lookup's own choice handler is kept and called first, so the record holds IDITEM before
    // mostraUnidade reads it. The quick register below goes through this same handler, so its item
    // shows its unit too.
    const auto escolhido = item_->escolhido;
    item_->escolhido = [this, escolhido](qint64 id) {
        escolhido(id);
        mostraUnidade();
    };
    QToolButton* cadastrar = item_->adicionaBotao(QStringLiteral("BtnCadastrarItem"), QStringLiteral("Cadastrar item"),
                                                  QStringLiteral("Cadastrar item"), [this] {
                                                      // It is checked again on click, since the hook may
                                                      // have been cleared after the button was enabled.
                                                      if (!ganchosMembros().cadastraItem)
                                                          return;
                                                      if (const auto id = ganchosMembros().cadastraItem())
                                                          item_->escolhido(*id);
                                                  });
    // The button is enabled only if the hook is set when the window is built.
    cadastrar->setEnabled(bool(ganchosMembros().cadastraItem));
    poeWidget(g, 0, 0, QStringLiteral("Item / produto:"), item_, 1, QStringLiteral("IDITEM"));
    // The unit is not bound to a field; it only mirrors the chosen item and takes no focus.
    unidade_ = new QLineEdit(this);
    unidade_->setObjectName(QStringLiteral("campo_unidade"));
    unidade_->setReadOnly(true);
    unidade_->setFocusPolicy(Qt::NoFocus);
    poeWidget(g, 1, 0, QStringLiteral("Unidade / medida:"), unidade_);
    poeWidget(g, 2, 0, QStringLiteral("Quantidade:"), campoDecimal(QStringLiteral("QUANTIDADE"), 4), 1,
              QStringLiteral("QUANTIDADE"));
    poe(g, 3, 0, CampoCadastro::de(T::Dinheiro, QStringLiteral("valor"), QStringLiteral("Valor unitário:")));
    g->setColumnStretch(1, 1);
    corpo()->addLayout(g);
    aoNovo = [this](Registro& r) { ItensOrdemServico::preparaNovo(r, IdOrdem); };
    fixaOrdem();
    resize(560, sizeHint().height());
}

void TFrmCadItemOS::mostraUnidade() {
    // The text starts empty, so it stays empty unless textoItem fills it, e.g. when no item is
    // chosen.
    QString unidade;
    ItensOrdemServico::textoItem(registro().valor(QStringLiteral("IDITEM")).toLongLong(), &unidade);
    unidade_->setText(unidade);
}

void TFrmCadItemOS::prepara() {
    mostraUnidade();
    item_->setFocus();
}

Resultado TFrmCadItemOS::gravaNoMotor() {
    return ItensOrdemServico::grava(registro());
}
