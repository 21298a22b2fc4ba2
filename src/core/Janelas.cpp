/*
 * Keeps one process-wide map from menu item to opener, plus two single hooks, each behind a
 * function-local static. Registering again under the same key, or setting a hook again, replaces
 * the earlier function. Running a hook that was never set does nothing.
 */
#include "Janelas.h"

#include <QHash>

namespace Janelas {

namespace {
// Filled once at program start: the program's wiring, not session state.
QHash<QString, std::function<void()>>& mapa() {
    static QHash<QString, std::function<void()>> m;
    return m;
}
std::function<void()>& ganchoLogin() {
    static std::function<void()> f;
    return f;
}
std::function<void()>& ganchoBackup() {
    static std::function<void()> f;
    return f;
}
} // namespace

void registra(const QString& itemMenu, std::function<void()> abre) {
    mapa().insert(itemMenu, std::move(abre));
}

std::function<void()> abridor(const QString& itemMenu) {
    // A key that was never registered gives a default-constructed, empty function, which must be
    // tested before it is called.
    return mapa().value(itemMenu);
}

bool registrada(const QString& itemMenu) {
    return mapa().contains(itemMenu);
}

void defineAposLogin(std::function<void()> f) {
    ganchoLogin() = std::move(f);
}

void aposLogin() {
    if (ganchoLogin())
        ganchoLogin()();
}

void defineBackupAutomatico(std::function<void()> f) {
    ganchoBackup() = std::move(f);
}

void backupAutomatico() {
    if (ganchoBackup())
        ganchoBackup()();
}

} // namespace Janelas
