/*
 * Edits one document of a protocol in the documentos_protocolo table. Plain fields are built with
 * poe. The type combo and the reference month are tied in with vincula pairs: one lambda loads
 * from registro(), the other stores into it and returns true. The type list is reloaded on each
 * load, so types registered meanwhile appear. The save is handed to DocumentosProtocolo::grava.
 */
#include "TFrmCadDocProtocolo.h"

#include "DocumentosProtocolo.h"
#include "Registro.h"
#include "Sql.h"
#include "TFrmCoringa.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSqlQuery>
#include <QToolButton>

TFrmCadDocProtocolo::TFrmCadDocProtocolo(QWidget* parent)
    : JanelaEdicao(QStringLiteral("documentos_protocolo"),
                   QStringLiteral("Cadastro de documentos relacionados ao protocolo..."), parent) {
    setObjectName(QStringLiteral("FrmCadDocProtocolo"));
    using T = CampoCadastro::Tipo;
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);

    auto* linhaTipo = new QWidget(this);
    auto* lt = new QHBoxLayout(linhaTipo);
    lt->setContentsMargins(0, 0, 0, 0);
    tipo_ = new QComboBox(linhaTipo);
    tipo_->setObjectName(QStringLiteral("campo_idtipodocumento"));
    auto* cadastrar = new QToolButton(linhaTipo);
    cadastrar->setObjectName(QStringLiteral("BtnCadastrarTipoDocumento"));
    cadastrar->setText(QStringLiteral("+"));
    cadastrar->setToolTip(QStringLiteral("Cadastrar tipo de documento"));
    cadastrar->setFocusPolicy(Qt::NoFocus);
    connect(cadastrar, &QToolButton::clicked, this, &TFrmCadDocProtocolo::CadastrarTipo);
    lt->addWidget(tipo_, 1);
    lt->addWidget(cadastrar);
    // Focus sent to the row lands on the combo, so the field's focus and the tab order reach it.
    linhaTipo->setFocusProxy(tipo_);
    vincula(
        [this] {
            carregaTipos();
            const int i = tipo_->findData(registro().valor(QStringLiteral("IDTIPODOCUMENTO")).toLongLong());
            // Entry 0 is the blank one with id 0, so an empty or unknown type shows blank
            // (findData gives -1).
            tipo_->setCurrentIndex(i > 0 ? i : 0);
        },
        [this] {
            // The blank entry stores 0.
            registro().define(QStringLiteral("IDTIPODOCUMENTO"), tipo_->currentData().toLongLong());
            return true;
        });
    poeWidget(g, 0, 0, QStringLiteral("Tipo de documento:"), linhaTipo, 3, QStringLiteral("IDTIPODOCUMENTO"));

    poe(g, 1, 0, CampoCadastro::texto(QStringLiteral("numero"), QStringLiteral("Número / identificação:"), 50), 3);
    // The reference month as three letters, "/" and the year; a box left blank stores nothing (a masked
    // box would give its bare "/").
    auto* competencia = new QLineEdit(this);
    competencia->setObjectName(QStringLiteral("campo_competencia"));
    competencia->setInputMask(QStringLiteral(">AAA/9999;_"));
    // The width fits the sample text plus 24 pixels for the frame.
    competencia->setFixedWidth(competencia->fontMetrics().horizontalAdvance(QStringLiteral("MMM/0000")) + 24);
    vincula([this, competencia] { competencia->setText(registro().texto(QStringLiteral("COMPETENCIA"))); },
            [this, competencia] {
                const QString t = competencia->text().trimmed();
                // Only the bare "/" becomes null; a partly filled month is stored as typed.
                registro().define(QStringLiteral("COMPETENCIA"), t == QLatin1String("/") ? QVariant() : QVariant(t));
                return true;
            });
    poeWidget(g, 2, 0, QStringLiteral("Competência:"), competencia, 1, QStringLiteral("COMPETENCIA"));
    poe(g, 2, 2, CampoCadastro::de(T::Dinheiro, QStringLiteral("valor"), QStringLiteral("Valor:")));
    poe(g, 3, 0, CampoCadastro::de(T::Memo, QStringLiteral("descricao"), QStringLiteral("Descrição:")), 3);
    g->setColumnStretch(1, 1);
    corpo()->addLayout(g);
    fixaOrdem();
    defineFocoInicial(tipo_);
    resize(560, sizeHint().height());
}

void TFrmCadDocProtocolo::carregaTipos() {
    tipo_->clear();
    // Ids are added as qint64, so findData with the record's toLongLong value matches them.
    tipo_->addItem(QString(), qint64(0));
    QSqlQuery q = Sql::executa(QStringLiteral("select id, descricao from tipo_documento order by descricao"));
    while (q.next())
        tipo_->addItem(q.value(1).toString(), q.value(0).toLongLong());
}

void TFrmCadDocProtocolo::CadastrarTipo() {
    const auto novo = TFrmCoringa::AdicionaRapido(QStringLiteral("tipo_documento"), QStringLiteral("Tipos de documento"), this);
    if (!novo)
        return;
    carregaTipos();
    // The combo is refilled and the new type chosen. If its id is not found, findData gives -1 and
    // the blank entry is chosen. The record takes the type only when the store lambda runs.
    tipo_->setCurrentIndex(std::max(0, tipo_->findData(novo->first)));
}

Resultado TFrmCadDocProtocolo::gravaNoMotor() {
    return DocumentosProtocolo::grava(registro());
}
