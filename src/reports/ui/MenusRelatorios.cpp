/*
 * Fills report menus from the relatorios table and installs the window side of report runs.
 * CarregaMenuRelatorios rebuilds a menu from scratch on each call, placing each report under its
 * sub-menu; RecarregaMenuPrincipal reapplies it to the main menu of every top-level window;
 * InstalaRelatorios registers the window destination and hands the menu loader to the list
 * windows' hook.
 */
#include "MenusRelatorios.h"

#include "Auditoria.h"
#include "DestinoJanela.h"
#include "Erro.h"
#include "ExecutaRelatorio.h"
#include "GanchosTelas.h"
#include "Sessao.h"
#include "Sql.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace {
// A title may hold "&": the menu shows it as it is.
QString legenda(const QString& titulo) {
    // Doubled, "&" is shown as written instead of being read as a mnemonic marker, e.g. "A&B"
    // becomes "A&&B".
    return QString(titulo).replace(QLatin1Char('&'), QLatin1String("&&"));
}
} // namespace

void CarregaMenuRelatorios(QMenu* menu, const QString& nomeMenu) {
    if (!menu)
        return;
    // Cleared first so repeated loads never duplicate entries.
    menu->clear();
    QSqlQuery q;
    try {
        q = Sql::executa(
            QStringLiteral("select id, titulo, menu, submenu from relatorios where menu=? and modulo=? "
                           "order by submenu, titulo"),
            {nomeMenu, sessao().modulo});
    } catch (const Erro& e) {
        // Without the database the menu stays empty; the window works on.
        GravaErro({QString(), QString(), QStringLiteral("CarregaMenuRelatorios"), QStringLiteral("ErroBanco"),
                   e.texto()},
                  false);
    }
    QHash<QString, QMenu*> submenus;
    // A failed query leaves q inactive, so the loop then adds nothing.
    while (q.isActive() && q.next()) {
        const qint64 id = q.value(0).toLongLong();
        const QString titulo = q.value(1).toString();
        const QString submenu = q.value(3).toString().trimmed();
        QMenu* destino = menu;
        if (!submenu.isEmpty()) {
            // Sub-menus are created on first use and reused by their trimmed name.
            destino = submenus.value(submenu);
            if (!destino) {
                destino = menu->addMenu(legenda(submenu));
                // Sub-menu entries carry -1, while report actions carry the report's id.
                destino->menuAction()->setData(-1);
                submenus.insert(submenu, destino);
            }
        }
        QAction* a = destino->addAction(legenda(titulo));
        a->setData(id);
        // Title and id are copied into the lambda, and the remembered start period is reset before
        // every run.
        QObject::connect(a, &QAction::triggered, menu, [titulo, id] {
            sessao().PeriodoInicial = QDate();
            ExecutaRelatorio(titulo, id, true);
        });
    }
    // The menu's own entry is hidden when no report was added.
    menu->menuAction()->setVisible(!menu->actions().isEmpty());
}

void RecarregaMenuPrincipal() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = w->findChild<QMenu*>(QStringLiteral("MenuPrincipal")))
            CarregaMenuRelatorios(m, QStringLiteral("MenuPrincipal"));
}

void InstalaRelatorios() {
    // Static, so the destination handed to instala lives as long as the program.
    static DestinoJanela destino;
    DestinoRelatorio::instala(&destino);
    ganchosTelas().carregaMenuRelatorios = [](QMenu* menu, const QString& nome) {
        CarregaMenuRelatorios(menu, nome);
    };
}
