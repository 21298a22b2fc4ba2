/*
 * Reads a group's stored properties: break fields become a list split on semicolons, commas or
 * blanks, the page break is set only from a recognised name, and other ids go to the base object.
 */
#include "Grupo.h"

#include <QRegularExpression>

Grupo::Grupo(const QString& nome) : ObjetoRelatorio(TipoObjeto::Grupo, nome) {}

QStringList Grupo::listaCampos(const QString& texto) {
    static const QRegularExpression separador(QStringLiteral("[;,\\s]+"));
    return texto.split(separador, Qt::SkipEmptyParts);
}

bool Grupo::aplicaPropriedade(int id, const QByteArray& bruto) {
    const QString valor = QString::fromUtf8(bruto);
    switch (id) {
    case Prop::CampoDados: camposQuebra = listaCampos(valor); return true;
    case Prop::QuebraPagina:
        if (auto q = NomesRelatorio::quebraPagina(valor)) { quebraPagina = *q; return true; }
        // An unrecognised page-break name is refused and the previous setting kept.
        return false;
    default:
        return ObjetoRelatorio::aplicaPropriedade(id, bruto);
    }
}
