/*
 * Edit form for a special fee: start and end dates, an associate picked from a lookup list, a
 * justification and an amount, saved through MensalidadesEspeciais::grava. The associate field
 * stores the id in IDPESSOA and shows the name, which is looked up by id.
 */
#include "TFrmCadMensalidadesEspeciais.h"

#include "CampoPesquisa.h"
#include "Dialogos.h"
#include "MensalidadesEspeciais.h"
#include "Registro.h"
#include "Sql.h"

#include <QGridLayout>

TFrmCadMensalidadesEspeciais::TFrmCadMensalidadesEspeciais(QWidget* parent)
    : JanelaEdicao(QStringLiteral("mensalidades_especiais"), QStringLiteral("Cadastro de mensalidades especiais..."),
                   parent) {
    setObjectName(QStringLiteral("FrmCadMensalidadesEspeciais"));
    using T = CampoCadastro::Tipo;
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    poe(g, 0, 0, CampoCadastro::de(T::Data, QStringLiteral("inicio"), QStringLiteral("Início:")));
    poe(g, 0, 2, CampoCadastro::de(T::Data, QStringLiteral("fim"), QStringLiteral("Final:")));
    // The first lambda turns the stored id into the shown name. The second fills the lookup list
    // with the associates MensalidadesEspeciais offers and searches it by name.
    associado_ = pesquisa(
        QStringLiteral("IDPESSOA"),
        [](const QVariant& id) { return Sql::valor(QStringLiteral("select nome from pessoas where id=?"), {id}).toString(); },
        [](Localizacao& loc) {
            loc.ConsultaLista = MensalidadesEspeciais::consultaAssociados();
            loc.Campo = QStringLiteral("Nome");
            loc.MensagemVazio = QStringLiteral("Não existem pessoas cadastradas!");
            // Returning true lets the lookup open.
            return true;
        });
    associado_->setObjectName(QStringLiteral("campo_idpessoa"));
    // Digits do nothing here; Backspace clears the associate.
    associado_->digitosAbrem = false;
    // Clearing works only while the record is inserted or edited. It stores 0 as the associate and
    // empties the shown name, so browsing never changes the record.
    associado_->limpa = [this] {
        Registro& r = registro();
        if (r.estado() != Registro::Estado::Inserindo && r.estado() != Registro::Estado::Editando)
            return;
        r.define(QStringLiteral("IDPESSOA"), 0);
        associado_->mostra(QString());
    };
    poeWidget(g, 1, 0, QStringLiteral("Associado:"), associado_, 3, QStringLiteral("IDPESSOA"));
    // The justification is limited to 250 characters.
    poe(g, 2, 0, CampoCadastro::texto(QStringLiteral("descricao"), QStringLiteral("Descrição / justificativa:"), 250), 3);
    poe(g, 3, 0, CampoCadastro::de(T::Dinheiro, QStringLiteral("valor"), QStringLiteral("Valor:")));
    g->setColumnStretch(3, 1);
    corpo()->addLayout(g);
    fixaOrdem();
    resize(620, sizeHint().height());
}

Resultado TFrmCadMensalidadesEspeciais::gravaNoMotor() {
    return MensalidadesEspeciais::grava(registro());
}
