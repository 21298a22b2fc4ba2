#pragma once

#include <QString>

class QMenu;

// The "Relatórios" menus of the windows: every stored report of this module whose `menu` is the menu's
// name, by sub-menu (reports without one first) and title. Choosing one clears the remembered period
// and runs it.
void CarregaMenuRelatorios(QMenu* menu, const QString& nomeMenu);

// Fills the main window's report menu again (after imports and designer saves), when it exists.
void RecarregaMenuPrincipal();

// Installs the report runs of the windows: the menu hook of the list windows and the preview/printer
// destination of ExecutaRelatorio.
void InstalaRelatorios();
