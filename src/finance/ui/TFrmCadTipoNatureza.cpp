/*
 * Builds the "tipo_natureza" registration window from seven field descriptions, in the order they
 * are added. The description carries two messages, one for an empty value and one for a repeated
 * one. CFOP and DV are capped at 10 and 2 characters, and remarks and three check boxes follow.
 */
#include "TFrmCadTipoNatureza.h"

TFrmCadTipoNatureza::TFrmCadTipoNatureza(QWidget* parent)
    : JanelaCadastro(QStringLiteral("tipo_natureza"), QStringLiteral("Cadastro de tipos de natureza..."), parent) {
    setObjectName(QStringLiteral("FrmCadTipoNatureza"));
    using T = CampoCadastro::Tipo;
    adiciona(CampoCadastro::texto(QStringLiteral("descricao"), QStringLiteral("Descrição:"), 100,
                                  QStringLiteral("Informe a descrição do tipo de natureza!"),
                                  QStringLiteral("Já existe um tipo de natureza com esta mesma descrição!")));
    adiciona(CampoCadastro::texto(QStringLiteral("cfop"), QStringLiteral("CFOP:"), 10));
    adiciona(CampoCadastro::texto(QStringLiteral("digito"), QStringLiteral("DV:"), 2));
    adiciona(CampoCadastro::de(T::Memo, QStringLiteral("obs"), QStringLiteral("Observações:")));
    adiciona(CampoCadastro::de(T::Marcador, QStringLiteral("dae"), QStringLiteral("DAE")));
    adiciona(CampoCadastro::de(T::Marcador, QStringLiteral("ptv"), QStringLiteral("PTV")));
    adiciona(CampoCadastro::de(T::Marcador, QStringLiteral("gta"), QStringLiteral("GTA")));
    resize(520, 320);
}
