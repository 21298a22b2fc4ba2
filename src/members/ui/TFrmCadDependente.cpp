#include "TFrmCadDependente.h"

#include "CampoPesquisa.h"
#include "Dependentes.h"
#include "Dialogos.h"
#include "Registro.h"
#include "Sql.h"

#include <QComboBox>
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
    associado_->setFocusPolicy(Qt::NoFocus);
    poeWidget(g, 0, 0, QStringLiteral("Associado:"), associado_);

    dependente_ = pesquisa(
        QStringLiteral("IDDEPENDENTE"),
        [](const QVariant& id) { return Sql::valor(QStringLiteral("select nome from pessoas where id=?"), {id}).toString(); },
        [this](Localizacao& loc) {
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

    tipo_ = new QComboBox(this);
    tipo_->setObjectName(QStringLiteral("campo_idtipodependente"));
    vincula(
        [this] {
            tipo_->clear();
            QSqlQuery q = Sql::executa(QStringLiteral("select id, descricao from tipo_dependente order by descricao"));
            while (q.next())
                tipo_->addItem(q.value(1).toString(), q.value(0));
            tipo_->setCurrentIndex(tipo_->findData(registro().valor(QStringLiteral("IDTIPODEPENDENTE"))));
        },
        [this] {
            registro().define(QStringLiteral("IDTIPODEPENDENTE"), tipo_->currentData());
            return true;
        });
    poeWidget(g, 2, 0, QStringLiteral("Tipo de dependente:"), tipo_, 1, QStringLiteral("IDTIPODEPENDENTE"));
    g->setColumnStretch(1, 1);
    corpo()->addLayout(g);
    fixaOrdem();
    resize(560, sizeHint().height());
}

void TFrmCadDependente::prepara() {
    associado_->setText(NomeAssociado);
    dependente_->setFocus();
}

void TFrmCadDependente::CadastrarPessoa() {
    if (!cadastraPessoa)
        return;
    const qint64 id = cadastraPessoa();
    if (id > 0)
        dependente_->escolhido(id);
}

Resultado TFrmCadDependente::gravaNoMotor() {
    return Dependentes::grava(registro());
}
