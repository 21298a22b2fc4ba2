#pragma once

#include <QtGlobal>

class QMenu;

// The main window's two "Exportar" submenus: one entry per definition of the module ("Exportar1") and
// one per group ("Exportar2"), each running what it names into a folder the user picks. The menus are
// filled when installed and again whenever the definition or the group list closes.
void InstalaMenusExportacao(QMenu* definicoes, QMenu* grupos);
// Empties both installed menus and fills them from the database again.
void CarregaMenusExportacao();

// What choosing an entry does: the definition's entry checks the right of its menu first.
void ExportaDoMenu(qint64 idExportacao);
void ExportaGrupoDoMenu(qint64 idGrupo);
