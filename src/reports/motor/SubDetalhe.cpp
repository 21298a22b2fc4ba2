/*
 * A sub-detail object that reads its query, master and linked field lists, and page-break setting
 * from report properties, and passes any other property to the base object.
 */
#include "SubDetalhe.h"

#include "Grupo.h"

SubDetalhe::SubDetalhe(const QString& nome) : ObjetoRelatorio(TipoObjeto::SubDetalhe, nome) {}

bool SubDetalhe::aplicaPropriedade(int id, const QByteArray& bruto) {
    const QString valor = QString::fromUtf8(bruto);
    switch (id) {
    // A new query drops the current cursor, so the query is used from then on.
    case Prop::Consulta: sql = valor; dados.reset(); return true;
    case Prop::CamposMestre: camposMestre = Grupo::listaCampos(valor); return true;
    case Prop::CamposLigados: camposLigados = Grupo::listaCampos(valor); return true;
    case Prop::QuebraPagina:
        // An unknown page-break name is refused and the current setting is kept.
        if (auto q = NomesRelatorio::quebraPagina(valor)) { quebraPagina = *q; return true; }
        return false;
    default:
        return ObjetoRelatorio::aplicaPropriedade(id, bruto);
    }
}
