/*
 * Editor for one product of a property: an item chosen from the item register, its unit shown
 * read-only beside it, and each new row stamped with the property id. The description and unit are
 * read from the itens table; the unit box is refreshed when an item is chosen through the lookup
 * or the register hook, and again in prepara. Saving goes through Propriedades::gravaProduto.
 */
#include "TFrmCadProdutoPropriedade.h"

#include "CampoPesquisa.h"
#include "Dialogos.h"
#include "GanchosMembros.h"
#include "Propriedades.h"
#include "Registro.h"
#include "Sql.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The item's description and unit.
std::pair<QString, QString> item(const QVariant& id) {
    QSqlQuery q = Sql::executa(QStringLiteral("select descricao, unidade from itens where id=?"), {id});
    // An unknown id gives two empty strings.
    return q.next() ? std::make_pair(q.value(0).toString(), q.value(1).toString()) : std::pair<QString, QString>();
}

} // namespace

TFrmCadProdutoPropriedade::TFrmCadProdutoPropriedade(QWidget* parent)
    : JanelaEdicao(QStringLiteral("itens_propriedade"), QStringLiteral("Itens produzidos pela propriedade (produtos)..."),
                   parent) {
    setObjectName(QStringLiteral("FrmCadProdutoPropriedade"));
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    item_ = pesquisa(
        QStringLiteral("IDITEM"), [](const QVariant& id) { return item(id).first; },
        [](Localizacao& loc) {
            loc.ConsultaLista = Propriedades::consultaItens();
            loc.Campo = QStringLiteral("Descrição");
            return true;
        });
    item_->digitosAbrem = false;
    item_->botaoLocalizar()->setToolTip(QStringLiteral("Localizar item / produto"));
    QToolButton* cadastrar = item_->adicionaBotao(
        QStringLiteral("BtnCadastrarItem"), QStringLiteral("Cadastrar item / produto"),
        QStringLiteral("Cadastrar item / produto"), [this] {
            // With no hook installed the button does nothing; it is also disabled below.
            if (!ganchosMembros().cadastraItem)
                return;
            if (const auto id = ganchosMembros().cadastraItem()) {
                item_->escolhido(*id);
                mostraUnidade();
            }
        });
    // This reflects the hook at construction time; prepara checks again at each showing, so a hook
    // set later still enables the button.
    cadastrar->setEnabled(bool(ganchosMembros().cadastraItem));
    // The lookup's own choose handler is kept and wrapped, so the choice reaches the record first
    // and the unit is then read from that record.
    const auto escolhido = item_->escolhido;
    item_->escolhido = [this, escolhido](qint64 id) {
        escolhido(id);
        mostraUnidade();
    };
    poeWidget(g, 0, 0, QStringLiteral("Item / produto:"), item_, 1, QStringLiteral("IDITEM"));
    unidade_ = new QLineEdit(this);
    unidade_->setObjectName(QStringLiteral("campo_unidade"));
    unidade_->setReadOnly(true);
    unidade_->setFocusPolicy(Qt::NoFocus);
    // About ten widths of 'M', enough for a short unit.
    unidade_->setFixedWidth(unidade_->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 10);
    poeWidget(g, 1, 0, QStringLiteral("Unidade / medida:"), unidade_);
    g->setColumnStretch(1, 1);
    corpo()->addLayout(g);
    // IdPropriedade is copied into each new row when it is made, so it must be set before the row
    // is created.
    aoNovo = [this](Registro& r) { r.define(QStringLiteral("IDPROPRIEDADE"), IdPropriedade); };
    fixaOrdem();
    resize(600, sizeHint().height());
}

void TFrmCadProdutoPropriedade::mostraUnidade() {
    const QVariant id = registro().valor(QStringLiteral("IDITEM"));
    // A null item clears the box without querying the table.
    unidade_->setText(id.isNull() ? QString() : item(id).second);
}

void TFrmCadProdutoPropriedade::prepara() {
    mostraUnidade();
    item_->setFocus();
    // The button is found by the object name given to it in the constructor.
    if (auto* b = item_->findChild<QToolButton*>(QStringLiteral("BtnCadastrarItem")))
        b->setEnabled(bool(ganchosMembros().cadastraItem));
}

Resultado TFrmCadProdutoPropriedade::gravaNoMotor() {
    return Propriedades::gravaProduto(registro());
}
