/*
 * Builds a band of the kind chosen at construction and applies the stored properties that a band
 * takes, passing any other id to ObjetoRelatorio.
 */
#include "Banda.h"

// The grade flag picks the object kind, and ehGrade reads that kind back, so a band cannot become
// a grid later.
Banda::Banda(const QString& nome, TipoBanda tipo, bool grade)
    : ObjetoRelatorio(grade ? TipoObjeto::GradeDetalhe : TipoObjeto::Banda, nome), tipoBanda(tipo) {
    altura = 20;
}

// True when the value was taken. False when the property does not fit this kind or the value is
// not recognised, which leaves the field as it was.
bool Banda::aplicaPropriedade(int id, const QByteArray& bruto) {
    const QString valor = QString::fromUtf8(bruto);
    switch (id) {
    case Prop::TipoBanda:
        if (ehGrade()) return false;
        if (auto t = NomesRelatorio::tipoBanda(valor)) { tipoBanda = *t; return true; }
        return false;
    case Prop::AlturaIntegral: alturaIntegral = NomesRelatorio::flag(valor); return true;
    case Prop::SombreamentoAlternado: sombreamentoAlternado = NomesRelatorio::flag(valor); return true;
    case Prop::QuebraPagina:
        if (auto q = NomesRelatorio::quebraPagina(valor)) { quebraPagina = *q; return true; }
        return false;
    case Prop::Copias: {
        bool ok = false;
        const int n = valor.trimmed().toInt(&ok);
        // A copy count that does not parse, or is zero or negative, becomes 1 and is still
        // accepted: "0" gives 1 and "3" gives 3.
        copias = ok && n > 0 ? n : 1;
        return true;
    }
    case Prop::Colunas: {
        // Unlike copies, a bad column count is refused and the previous count stays.
        if (!ehGrade() || valor.trimmed().isEmpty()) return false;
        bool ok = false;
        const int n = valor.trimmed().toInt(&ok);
        if (!ok || n < 1) return false;
        colunas = n;
        return true;
    }
    case Prop::OrdemGrade:
        if (!ehGrade()) return false;
        if (auto o = NomesRelatorio::ordemGrade(valor)) { ordemGrade = *o; return true; }
        return false;
    default:
        return ObjetoRelatorio::aplicaPropriedade(id, bruto);
    }
}
