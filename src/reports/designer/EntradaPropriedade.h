#pragma once

#include <QString>
#include <QStringList>

class DesignerRelatorio;

// What the value dialog offers for one property of one object: a list of the legal values (no typing),
// a whole number, or a text, and the value it opens with. A stored value that the list does not hold
// is kept as the list's current entry, so confirming without choosing never changes it.
struct EntradaPropriedade {
    enum class Forma { Lista, Numero, Texto };
    Forma forma = Forma::Texto;
    QStringList itens;  // lists: the entries, the stored value first when it is not one of them
    QString texto;      // lists and texts: the stored value
    int numero = 0;     // numbers: the stored value as a whole number

    static EntradaPropriedade de(const DesignerRelatorio& designer, qint64 idObjeto, int tipo);
    // The columns (in capitals) of the query the object prints from: the first sub-detail above it, or
    // the report's main query. The main query blank: the message, and none.
    static QStringList campos(const DesignerRelatorio& designer, qint64 idObjeto);
};
