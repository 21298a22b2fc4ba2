#pragma once

#include <QString>
#include <functional>

// How the main window reaches the windows of every subsystem without depending on them: each
// subsystem registers, at program start, the function that opens the window of a main-menu item
// (keyed by the item's component name, which is also its right key). An item without a registered
// window stays hidden. Also the hooks that later parts of the program fill.
namespace Janelas {

void registra(const QString& itemMenu, std::function<void()> abre);
// The opener of an item, or an empty function.
std::function<void()> abridor(const QString& itemMenu);
bool registrada(const QString& itemMenu);

// Runs after a successful login, before the main window unlocks (the monthly fee run and the
// late-fee readjustment).
void defineAposLogin(std::function<void()> f);
void aposLogin();

// Runs in the exit sequence when the settings ask for the automatic backup.
void defineBackupAutomatico(std::function<void()> f);
void backupAutomatico();

} // namespace Janelas
