/*
 * Builds the editor for one row of `tipo_servico` and saves it through TiposServico. The
 * constructor lays out the prices and the credit account in one grid, then the supplier, cost,
 * debit account and options in a boxed second grid. The supplier's backspace handler and the
 * "Custo integral" click both act only while the record is being inserted or edited: they hand the
 * change to TiposServico and then refresh the boxes from the record. prepara() matches the cost
 * box to the checkbox each time the editor opens, and gravaNoMotor() saves and then reloads.
 */
#include "TFrmCadTipoServico.h"

#include "CampoPesquisa.h"
#include "Registro.h"
#include "TiposServico.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

TFrmCadTipoServico::TFrmCadTipoServico(QWidget* parent)
    : JanelaEdicao(QStringLiteral("tipo_servico"), QStringLiteral("Cadastro de tipos de serviço..."), parent) {
    setObjectName(QStringLiteral("FrmCadTipoServico"));
    setWindowTitle(QStringLiteral("Cadastro de tipos de serviço"));
    using T = CampoCadastro::Tipo;
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    poe(g, 0, 0, CampoCadastro::de(T::Inteiro, QStringLiteral("codigo"), QStringLiteral("Código:")));
    poe(g, 1, 0, CampoCadastro::texto(QStringLiteral("descricao"), QStringLiteral("Descrição:"), 100));
    poe(g, 2, 0, CampoCadastro::de(T::Dinheiro, QStringLiteral("valorassociado"), QStringLiteral("Val. para associados:")));
    poe(g, 3, 0,
        CampoCadastro::de(T::Dinheiro, QStringLiteral("valornaoassociado"), QStringLiteral("Val. para não associados:")));
    // The two account lookups differ only in the idtipo passed to TiposServico::planosConta: 1 for
    // this credit account, 2 for the debit account below.
    poeWidget(g, 4, 0, QStringLiteral("Plano de contas para crédito:"), plano(QStringLiteral("IDPLANOCONTASCREDITO"), 1), 1,
              QStringLiteral("IDPLANOCONTASCREDITO"));
    g->setColumnStretch(1, 1);
    corpo()->addLayout(g);

    auto* caixa = new QGroupBox(QStringLiteral(" Dados sobre fornecedor e custo do serviço: "), this);
    auto* gf = grade(caixa);
    fornecedor_ = pesquisa(QStringLiteral("IDFORNECEDOR"), &TiposServico::textoFornecedor, &TiposServico::fornecedores);
    fornecedor_->setObjectName(QStringLiteral("campo_idfornecedor"));
    // Backspace: no supplier, and so no cost and no debit account either.
    fornecedor_->limpa = [this] {
        Registro& r = registro();
        // When the record is neither being inserted nor edited it must not change, so backspace
        // does nothing here.
        if (r.estado() != Registro::Estado::Inserindo && r.estado() != Registro::Estado::Editando)
            return;
        TiposServico::limpaFornecedor(r);
        // Every box is refreshed, because clearing the supplier also changes the cost and the
        // debit account.
        recarrega();
    };
    poeWidget(gf, 0, 0, QStringLiteral("Fornecedor:"), fornecedor_, 1, QStringLiteral("IDFORNECEDOR"));
    custo_ = static_cast<QLineEdit*>(
        poe(gf, 1, 0, CampoCadastro::de(T::Dinheiro, QStringLiteral("valorcusto"), QStringLiteral("Val. de custo:"))));
    poeWidget(gf, 2, 0, QStringLiteral("Plano de contas para débito:"), plano(QStringLiteral("IDPLANOCONTASDEBITO"), 2), 1,
              QStringLiteral("IDPLANOCONTASDEBITO"));
    integral_ = static_cast<QCheckBox*>(poe(gf, 3, 0, CampoCadastro::de(T::Marcador, QStringLiteral("custointegral"),
                                                                       QStringLiteral("Custo integral (todo o valor é "
                                                                                      "repassado ao fornecedor)"))));
    poe(gf, 4, 0, CampoCadastro::de(T::Marcador, QStringLiteral("exigecodigo"), QStringLiteral("Exigir código / identificação")));
    poe(gf, 5, 0, CampoCadastro::de(T::Marcador, QStringLiteral("alterarvalor"),
                                    QStringLiteral("Permitir alteração de valor (indepentente de usuário)")));
    poe(gf, 6, 0, CampoCadastro::de(T::Marcador, QStringLiteral("periodo"), QStringLiteral("Exibir data/hora inicial e final")));
    gf->setColumnStretch(1, 1);
    corpo()->addWidget(caixa);

    // "Custo integral" passes the whole price on: the cost of its own is 0 and cannot be typed.
    connect(integral_, &QCheckBox::clicked, this, [this](bool marcado) {
        Registro& r = registro();
        // Same guard as for the supplier: outside insert or edit the click changes neither the
        // record nor the cost box.
        if (r.estado() != Registro::Estado::Inserindo && r.estado() != Registro::Estado::Editando)
            return;
        TiposServico::marcaCustoIntegral(r, marcado);
        // Only the cost box is refreshed, because VALORCUSTO is the value marcaCustoIntegral can
        // change.
        ligacao(QStringLiteral("VALORCUSTO"))->carrega();
        custo_->setEnabled(!marcado);
    });
    aoNovo = [](Registro& r) { TiposServico::preparaNovo(r); };
    fixaOrdem();
    resize(620, sizeHint().height());
}

// Builds a chart-of-accounts lookup bound to `campo`, with its list filtered by idtipo. The object
// name is "campo_" plus the lowercased field, e.g. IDPLANOCONTASCREDITO gives
// campo_idplanocontascredito.
CampoPesquisa* TFrmCadTipoServico::plano(const QString& campo, int idtipo) {
    CampoPesquisa* p = pesquisa(campo, &TiposServico::textoPlano,
                                [idtipo](Localizacao& loc) { return TiposServico::planosConta(loc, idtipo); });
    p->setObjectName(QStringLiteral("campo_") + campo.toLower());
    return p;
}

void TFrmCadTipoServico::prepara() {
    // The checkbox comes from the loaded record, so the cost box must be enabled or disabled on
    // each opening, not only when the box is clicked.
    custo_->setEnabled(!integral_->isChecked());
    // If caixa finds no box for CODIGO, focus stays where it was.
    if (QWidget* c = caixa(QStringLiteral("CODIGO")))
        c->setFocus();
}

Resultado TFrmCadTipoServico::gravaNoMotor() {
    // The form is reloaded whatever the result, and the result is returned unchanged to
    // JanelaEdicao.
    const Resultado r = TiposServico::grava(registro());
    recarrega();
    return r;
}
