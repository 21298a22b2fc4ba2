/*
 * Edits one row of contas_banco: a bank combo filled from the bancos table, a type list, a
 * description, and branch and account numbers that are rewritten when their box is left. The combo
 * is not a CampoCadastro, so it is bound to IDBANCO by hand through vincula with a loader and a
 * saver. prepara rebuilds the combo's items each time the window is prepared and then reselects
 * the record's bank. Saving goes to CadastroContaBanco::grava with the record.
 */
#include "TFrmCadContaBanco.h"

#include "CadastroContaBanco.h"
#include "Registro.h"
#include "Sql.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

TFrmCadContaBanco::TFrmCadContaBanco(QWidget* parent)
    : JanelaEdicao(QStringLiteral("contas_banco"), QStringLiteral("Cadastro de contas bancárias..."), parent) {
    setObjectName(QStringLiteral("FrmCadContaBanco"));
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    banco_ = new QComboBox(this);
    banco_->setObjectName(QStringLiteral("campo_idbanco"));
    poeWidget(g, 0, 0, QStringLiteral("Banco:"), banco_, 3, QStringLiteral("IDBANCO"));
    // The first lambda copies IDBANCO into the selection. The second writes the selected id back,
    // or a null QVariant when nothing is chosen (currentData is invalid at index -1), and always
    // reports success.
    vincula(
        [this] {
            const QVariant id = registro().valor(QStringLiteral("IDBANCO"));
            // findData gives -1 for an id that is not in the list, so an unknown bank shows as no
            // selection, the same as a null one.
            banco_->setCurrentIndex(id.isNull() ? -1 : banco_->findData(id.toLongLong()));
        },
        [this] {
            const QVariant id = banco_->currentData();
            registro().define(QStringLiteral("IDBANCO"), id.isValid() ? id : QVariant());
            return true;
        });

    CampoCadastro tipo = CampoCadastro::de(CampoCadastro::Tipo::Lista, QStringLiteral("idtipo"), QStringLiteral("Tipo de conta:"));
    // The stored values are the codes printed in front of each label, 1 and 13.
    tipo.itens = {{QStringLiteral("01 - Conta Corrente"), 1}, {QStringLiteral("13 - Poupança"), 13}};
    poe(g, 1, 0, tipo, 3);
    poe(g, 2, 0, CampoCadastro::texto(QStringLiteral("descricao"), QStringLiteral("Descrição da conta:"), 60), 3);
    // Digits and the "-" of the check digit only; leaving the box writes the number as the bank does.
    const auto numero = [this, g](const QString& campo, const QString& rotulo, int tamanho, int coluna) {
        auto* e = static_cast<QLineEdit*>(poe(g, 3, coluna, CampoCadastro::texto(campo, rotulo, tamanho)));
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]*")), e));
        aoSair(campo.toUpper(), [this, e, campo] {
            // A null field stays null instead of being formatted.
            if (registro().nulo(campo))
                return;
            const QString formatado = CadastroContaBanco::formataNumero(registro().texto(campo));
            registro().define(campo, formatado);
            e->setText(formatado);
        });
    };
    numero(QStringLiteral("agencia"), QStringLiteral("Agência / DV:"), 20, 0);
    numero(QStringLiteral("conta"), QStringLiteral("Conta / DV:"), 30, 2);
    // Column 3 and row 4 take the spare space, which keeps the fields packed at the top left.
    g->setColumnStretch(3, 1);
    g->setRowStretch(4, 1);
    corpo()->addLayout(g, 1);
    fixaOrdem();
    resize(560, 240);
}

void TFrmCadContaBanco::prepara() {
    // The combo is cleared first so repeated preparations do not duplicate items; clearing drops
    // the selection, so it is set again below.
    banco_->clear();
    // Each label pads the bank code to four digits: code 1 with description "X" shows as "0001 X".
    // The item data is the row id.
    QSqlQuery q = Sql::executa(QStringLiteral("select id, (lpad(codigo, 4, '0') || ' ' || descricao) as descricao from bancos "
                                              "order by codigo"));
    while (q.next())
        banco_->addItem(Sql::texto(q.value(1)), q.value(0).toLongLong());
    const QVariant id = registro().valor(QStringLiteral("IDBANCO"));
    banco_->setCurrentIndex(id.isNull() ? -1 : banco_->findData(id.toLongLong()));
    defineFocoInicial(banco_);
}

Resultado TFrmCadContaBanco::gravaNoMotor() {
    return CadastroContaBanco::grava(registro());
}
