/*
 * Builds the dialog that edits one item line of a note, bound to the "itens_nota" table. The item
 * lookup lists active items, and its "+" button calls an optional hook to register a new item.
 * Quantity and tax rate are decimal fields with four places, and value is a money field. Saving
 * goes through ItensNota::grava.
 */
#include "TFrmCadItemNota.h"

#include "CampoPesquisa.h"
#include "Dialogos.h"
#include "GanchosMembros.h"
#include "ItensNota.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QSqlQuery>
#include <QToolButton>

namespace {

// Column 0 (id) is read but not used. The result is "code description", both trimmed, or empty
// when no item has that id.
QString textoItem(const QVariant& id) {
    QSqlQuery q = Sql::executa(QStringLiteral("select id, ccodigo, descricao from citens where id=?"), {id});
    return q.next() ? q.value(1).toString().trimmed() + QLatin1Char(' ') + q.value(2).toString().trimmed()
                    : QString();
}

} // namespace

TFrmCadItemNota::TFrmCadItemNota(QWidget* parent)
    : JanelaEdicao(QStringLiteral("itens_nota"), QStringLiteral("Cadastro de itens da nota fiscal..."),
                   parent) {
    setObjectName(QStringLiteral("FrmCadItemNota"));
    using T = CampoCadastro::Tipo;
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    item_ = pesquisa(QStringLiteral("IDITEM"), textoItem, [](Localizacao& loc) {
        loc.ConsultaLista =
            QStringLiteral("select id, ccodigo as \"Código\", descricao as \"Descrição\", unidade as "
                           "\"Unidade\" from citens where status=1 order by descricao");
        loc.Campo = QStringLiteral("Descrição");
        loc.MensagemVazio = QStringLiteral("Não existem itens cadastrados!");
        return true;
    });
    // Nothing happens without a cadastraItem hook, or when the record is not being inserted or
    // edited. An empty or non-positive id from the hook leaves IDITEM unchanged.
    QToolButton* novo = item_->adicionaBotao(
        QStringLiteral("BtnCadastrarItem"), QStringLiteral("+"), QStringLiteral("Cadastrar item"), [this] {
            Registro& r = registro();
            if (!ganchosMembros().cadastraItem ||
                (r.estado() != Registro::Estado::Inserindo && r.estado() != Registro::Estado::Editando))
                return;
            const std::optional<qint64> id = ganchosMembros().cadastraItem();
            if (!id || *id <= 0)
                return;
            r.define(QStringLiteral("IDITEM"), *id);
            item_->mostra(textoItem(*id));
        });
    // The hook is checked only here, at construction, so a hook installed later does not enable
    // the button.
    novo->setEnabled(bool(ganchosMembros().cadastraItem));
    poeWidget(g, 0, 0, QStringLiteral("Item:"), item_, 3, QStringLiteral("IDITEM"));
    // QUANTIDADE and ALIQUOTA both keep four decimal places.
    poeWidget(g, 1, 0, QStringLiteral("Quantidade:"), campoDecimal(QStringLiteral("QUANTIDADE"), 4), 1,
              QStringLiteral("QUANTIDADE"));
    poe(g, 2, 0, CampoCadastro::de(T::Dinheiro, QStringLiteral("valor"), QStringLiteral("Valor:")));
    poeWidget(g, 3, 0, QStringLiteral("Alíquota (%):"), campoDecimal(QStringLiteral("ALIQUOTA"), 4), 1,
              QStringLiteral("ALIQUOTA"));
    // Column 3 stretches because the item lookup spans three columns starting at column 1.
    g->setColumnStretch(3, 1);
    corpo()->addLayout(g);
    fixaOrdem();
    // The focus goes to the text box inside the item lookup rather than to the lookup widget
    // itself.
    defineFocoInicial(item_->caixa());
    resize(560, sizeHint().height());
}

Resultado TFrmCadItemNota::gravaNoMotor() {
    return ItensNota::grava(registro());
}
