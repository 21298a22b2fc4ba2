#pragma once

#include <QString>
#include <QVariantList>

// The report catalogue of the module: its list, the report a designer starts from, deleting, and the
// tools that go over every report (object names, queries). Asks and tells only through Dialogos; long
// runs report through Andamento.
class CatalogoRelatorios {
public:
    // The list query of the module's reports, by title, with its binds.
    static QString consultaLista();
    static QVariantList bindsLista();
    static qint64 total();

    // A report for the designer to fill: the first free "Novo relatório" title among those without menu.
    static qint64 novo();
    // After the designer: a report it left without a title goes away. The store never holds a blank
    // title, so the designer tells when its title field was blank as it closed.
    static void descartaSemTitulo(qint64 id);
    static void marcaSemTitulo(qint64 id, bool semTitulo);
    // Asks, then deletes the report (its objects go with it) with its audit row. True when deleted.
    static bool exclui(qint64 id, const QString& titulo);

    // Asks, then renames the objects of every report of the module to their kind's prefix and id, each
    // report in a transaction of its own: a report that fails is logged and left as it was, the others
    // go on, and the user is told how many failed. The number of failures; -1 when not confirmed.
    static int corrigeNomes();
    // Validates the report's query and each sub-report query, telling which one failed. False when one
    // did.
    static bool validaConsultas(qint64 id, const QString& titulo);
};
