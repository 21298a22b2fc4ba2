/*
 * Editor for an associate's dependent: the associate's name shown read-only, the dependent picked
 * from candidates for that associate or registered on the spot through a callback, and the
 * dependent kind chosen with quick add. The caller sets NomeAssociado and cadastraPessoa before
 * showing; prepara copies the name into the box, and saving goes through Dependentes::grava.
 */
#include "TFrmCadDependente.h"

#include "CampoPesquisa.h"
#include "Dependentes.h"
#include "Dialogos.h"
#include "Registro.h"
#include "Sql.h"
#include "TFrmCoringa.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>

TFrmCadDependente::TFrmCadDependente(QWidget* parent)
    : JanelaEdicao(QStringLiteral("associado_dependente"), QStringLiteral("Cadastro de dependentes..."), parent) {
    setObjectName(QStringLiteral("FrmCadDependente"));
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    associado_ = new QLineEdit(this);
    associado_->setObjectName(QStringLiteral("campo_associado"));
    associado_->setReadOnly(true);
    // Display only: with no focus, the tab order passes over it.
    associado_->setFocusPolicy(Qt::NoFocus);
    poeWidget(g, 0, 0, QStringLiteral("Associado:"), associado_);

    dependente_ = pesquisa(
        QStringLiteral("IDDEPENDENTE"),
        [](const QVariant& id) { return Sql::valor(QStringLiteral("select nome from pessoas where id=?"), {id}).toString(); },
        [this](Localizacao& loc) {
            // The candidates depend on the associate already in the record, so the list query is
            // built at each search rather than once.
            const qint64 associado = registro().valor(QStringLiteral("IDASSOCIADO")).toLongLong();
            loc.ConsultaLista = Dependentes::consultaCandidatos(associado);
            loc.Campo = QStringLiteral("Nome");
            loc.MensagemVazio = QStringLiteral("Não existem pessoas cadastradas!");
            return true;
        });
    dependente_->botaoLocalizar()->setToolTip(QStringLiteral("Localizar pessoa"));
    dependente_->adicionaBotao(QStringLiteral("BtnCadastrarPessoa"), QStringLiteral("Cadastrar pessoa"),
                               QStringLiteral("Cadastrar pessoa"), [this] { CadastrarPessoa(); });
    poeWidget(g, 1, 0, QStringLiteral("Dependente:"), dependente_, 1, QStringLiteral("IDDEPENDENTE"));

    // The kind of dependent, with the quick add of a kind not in the table yet.
    tipo_ = poe(g, 2, 0,
                TFrmCoringa::CampoTipo(QStringLiteral("IDTIPODEPENDENTE"), QStringLiteral("Tipo de dependente:"),
                                       QStringLiteral("tipo_dependente"), QStringLiteral("Tipos de dependente")));
    g->setColumnStretch(1, 1);
    corpo()->addLayout(g);
    fixaOrdem();
    resize(560, sizeHint().height());
}

void TFrmCadDependente::prepara() {
    // The name is only shown; the associate's id comes from the record itself.
    associado_->setText(NomeAssociado);
    dependente_->setFocus();
}

void TFrmCadDependente::CadastrarPessoa() {
    // Without a callback the button does nothing.
    if (!cadastraPessoa)
        return;
    const qint64 id = cadastraPessoa();
    // Zero or a negative id means nobody was registered, and the field keeps its current value.
    if (id > 0)
        dependente_->escolhido(id);
}

Resultado TFrmCadDependente::gravaNoMotor() {
    return Dependentes::grava(registro());
}
