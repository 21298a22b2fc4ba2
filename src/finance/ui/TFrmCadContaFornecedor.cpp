/*
 * Edits one supplier bank account in contas_fornecedor. The bank is a lookup field bound to
 * CODBANCO that stores the bank's code, not its id: the first callback turns a stored code into
 * the bank's description, the second sets up the pick list, and the third maps a picked row id
 * back to its code. Saving goes through ContasFornecedor::grava; the supplier window supplies the
 * hooks that link a new account to its supplier and reload its grid.
 */
#include "TFrmCadContaFornecedor.h"

#include "CampoPesquisa.h"
#include "ContasFornecedor.h"
#include "Dialogos.h"
#include "Sql.h"

#include <QGridLayout>
#include <QLineEdit>

TFrmCadContaFornecedor::TFrmCadContaFornecedor(QWidget* parent)
    : JanelaEdicao(QStringLiteral("contas_fornecedor"), QStringLiteral("Cadastro de contas bancárias do fornecedor..."),
                   parent) {
    setObjectName(QStringLiteral("FrmCadContaFornecedor"));
    using T = CampoCadastro::Tipo;
    auto* g = grade(nullptr);
    banco_ = pesquisa(
        QStringLiteral("CODBANCO"),
        [](const QVariant& codigo) {
            return Sql::texto(Sql::valor(QStringLiteral("select descricao from bancos where codigo=?"), {codigo}));
        },
        [](Localizacao& loc) {
            // The picker lists id, code and name ordered by name; MensagemVazio is the text used
            // when bancos is empty.
            loc.ConsultaLista = QStringLiteral("select id, codigo as \"Codigo\", descricao as \"Banco\" from bancos "
                                               "order by descricao");
            loc.Campo = QStringLiteral("Banco");
            loc.MensagemVazio = QStringLiteral("Não existem bancos cadastrados!");
            return true;
        },
        // The account names the bank by its number.
        [](qint64 id) { return Sql::valor(QStringLiteral("select codigo from bancos where id=?"), {id}); });
    banco_->digitosAbrem = false;
    poeWidget(g, 0, 0, QStringLiteral("Banco:"), banco_, 3, QStringLiteral("CODBANCO"));
    poe(g, 1, 0, CampoCadastro::texto(QStringLiteral("agencia"), QStringLiteral("Agência:"), 20));
    poe(g, 1, 2, CampoCadastro::de(T::Inteiro, QStringLiteral("tipoconta"), QStringLiteral("Tipo \\ variação da conta:")));
    poe(g, 2, 0, CampoCadastro::texto(QStringLiteral("conta"), QStringLiteral("Número da conta:"), 30));
    poe(g, 3, 0, CampoCadastro::de(T::Marcador, QStringLiteral("pagamentos"),
                                   QStringLiteral("Utilizar preferencialmente esta conta para pagamentos")),
        3);
    g->setColumnStretch(3, 1);
    g->setRowStretch(4, 1);
    corpo()->addLayout(g, 1);
    fixaOrdem();
    resize(560, 240);
}

void TFrmCadContaFornecedor::prepara() {
    // Focus starts on the lookup's inner box rather than the composite widget.
    defineFocoInicial(banco_->caixa());
}

Resultado TFrmCadContaFornecedor::gravaNoMotor() {
    return ContasFornecedor::grava(registro());
}
