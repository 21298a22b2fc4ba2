/*
 * Edits one protocol type: its description and six checkboxes, each bound to the column named by
 * its key, that mark what protocols of the type must fill in. Saving goes through
 * TiposProtocolo::grava.
 */
#include "TFrmCadTipoProtocolo.h"

#include "Registro.h"
#include "TiposProtocolo.h"

#include <QGridLayout>
#include <QGroupBox>

TFrmCadTipoProtocolo::TFrmCadTipoProtocolo(QWidget* parent)
    : JanelaEdicao(QStringLiteral("tipo_protocolo"), QStringLiteral("Cadastro de tipos de protocolo..."), parent) {
    setObjectName(QStringLiteral("FrmCadTipoProtocolo"));
    using T = CampoCadastro::Tipo;
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    poe(g, 0, 0, CampoCadastro::texto(QStringLiteral("descricao"), QStringLiteral("Descrição:"), 100));
    g->setColumnStretch(1, 1);
    corpo()->addLayout(g);
    auto* grupo = new QGroupBox(QStringLiteral(" Campos de preenchimento obrigatório: "), this);
    auto* gm = new QGridLayout(grupo);
    // Keys are column names and stay in Latin-1. Labels carry accented text and are read as UTF-8.
    // Each flag takes its own grid row i.
    const QList<std::pair<const char*, const char*>> flags{
        {"usuario", "Usuário responsável pelo protocolo"},
        {"pessoa", "Pessoa (associado) relacionado ao protocolo"},
        {"responsavel", "Responsável pela entrega / retirada de documentos"},
        {"documentoresponsavel", "Documento do responsável pela entrega / retirada de documentos"},
        {"valor", "Valor"},
        {"documentos", "Lista de documentos relacionados ao protocolo"}};
    for (int i = 0; i < flags.size(); ++i)
        poe(gm, i, 0, CampoCadastro::de(T::Marcador, QString::fromLatin1(flags[i].first), QString::fromUtf8(flags[i].second)));
    corpo()->addWidget(grupo);
    fixaOrdem();
    // The width is fixed, and the height comes from the layout's size hint so that all six
    // checkboxes fit.
    resize(520, sizeHint().height());
}

Resultado TFrmCadTipoProtocolo::gravaNoMotor() {
    return TiposProtocolo::grava(registro());
}
