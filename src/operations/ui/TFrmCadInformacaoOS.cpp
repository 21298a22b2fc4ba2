/*
 * Builds the editor for one row of informacoes_ordem_servico. It has a lookup of the information
 * kind, with a button that opens the kinds' register when access allows, and a value box completed
 * from the earlier values of the kind currently chosen. The owner sets IdOrdem before novo, so
 * aoNovo ties new rows to that order. Saving goes to InformacoesOrdemServico::grava.
 */
#include "TFrmCadInformacaoOS.h"

#include "Acesso.h"
#include "CampoPesquisa.h"
#include "CompletaTexto.h"
#include "Dialogos.h"
#include "InformacoesOrdemServico.h"
#include "Janelas.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>

namespace {

QString nomeTipo(const QVariant& id) {
    // This is the text the lookup shows for a chosen kind id.
    return Sql::texto(Sql::valor(QStringLiteral("select descricao from tipo_informacao where id=?"), {id}));
}

} // namespace

TFrmCadInformacaoOS::TFrmCadInformacaoOS(QWidget* parent)
    : JanelaEdicao(QStringLiteral("informacoes_ordem_servico"), QStringLiteral("Informações adicionais..."), parent) {
    setObjectName(QStringLiteral("FrmCadInformacaoOS"));
    setWindowTitle(QStringLiteral("Informações adicionais"));
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    tipo_ = pesquisa(QStringLiteral("IDTIPOINFORMACAO"), &nomeTipo, &InformacoesOrdemServico::tipos);
    tipo_->setObjectName(QStringLiteral("campo_idtipoinformacao"));
    tipo_->adicionaBotao(QStringLiteral("BtnCadastrarTipo"), QStringLiteral("Cadastrar tipo de informação"),
                         QStringLiteral("Cadastrar tipo de informação"), [] {
                             // Access is checked against the menu name before the register window
                             // is opened.
                             if (!VerificaAcesso(QStringLiteral("iposdeinformaoadicionalordensdeservio1"), QStringLiteral("Form1"))) {
                                 sessao().dialogos->informacao(QStringLiteral("Você não tem acesso a esta função!"));
                                 return;
                             }
                             // If no opener is registered under that name, the button does
                             // nothing.
                             if (const auto abre = Janelas::abridor(QStringLiteral("iposdeinformaoadicionalordensdeservio1")))
                                 abre();
                         });
    poeWidget(g, 0, 0, QStringLiteral("Tipo de informação:"), tipo_, 1, QStringLiteral("IDTIPOINFORMACAO"));
    valor_ = static_cast<QLineEdit*>(poe(g, 1, 0, CampoCadastro::texto(QStringLiteral("valor"), QStringLiteral("Descrição:"), 1000)));
    // The kind is read each time the values load, that is at every focus-in of the value box.
    // Choosing another kind and going back to the box therefore offers that kind's values.
    new CompletaTexto(
        valor_,
        [this] { return InformacoesOrdemServico::valoresAnteriores(registro().valor(QStringLiteral("IDTIPOINFORMACAO")).toLongLong()); },
        &InformacoesOrdemServico::completa);
    g->setColumnStretch(1, 1);
    corpo()->addLayout(g);
    // IdOrdem is read when a new row is prepared, not when the lambda is made, so it must be set
    // before novo().
    aoNovo = [this](Registro& r) { InformacoesOrdemServico::preparaNovo(r, IdOrdem); };
    fixaOrdem();
    resize(560, sizeHint().height());
}

void TFrmCadInformacaoOS::prepara() {
    // The cursor starts on the kind, because the value's completion depends on it.
    tipo_->setFocus();
}

Resultado TFrmCadInformacaoOS::gravaNoMotor() {
    return InformacoesOrdemServico::grava(registro());
}
