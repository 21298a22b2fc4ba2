/*
 * Builds the shared buttons and menu items for lists that exchange rows as files. Both functions
 * take the same AcoesTroca, so the "Abrir" button and its menu item run the same function, and so
 * do the two "Salvar" entries.
 */
#include "BotoesTroca.h"

#include <QAction>
#include <QMenu>

QList<BotaoLista> BotoesTroca(const AcoesTroca& acoes) {
    // Entries follow BotaoLista's field order. Each key matches the one shown in its text, and the
    // object names run from ToolButton4 to ToolButton6.
    return {{QStringLiteral("Executar [F4]"),
             {},
             Qt::Key_F4,
             acoes.executa,
             QStringLiteral("ToolButton4"),
             QStyle::SP_MediaPlay},
            {QStringLiteral("Abrir [F5]"),
             {},
             Qt::Key_F5,
             acoes.abre,
             QStringLiteral("ToolButton5"),
             QStyle::SP_DialogOpenButton},
            {QStringLiteral("Salvar [F6]"),
             {},
             Qt::Key_F6,
             acoes.salva,
             QStringLiteral("ToolButton6"),
             QStyle::SP_DialogSaveButton}};
}

void MenuTroca(QMenu* ferramentas, const QString& abrir, const QString& nomeAbrir, const QString& salvar,
               const QString& nomeSalvar, const AcoesTroca& acoes) {
    QAction* a = ferramentas->addAction(abrir);
    a->setObjectName(nomeAbrir);
    // Using ferramentas as the context ties each connection to the menu's lifetime.
    QObject::connect(a, &QAction::triggered, ferramentas, acoes.abre);
    QAction* s = ferramentas->addAction(salvar);
    s->setObjectName(nomeSalvar);
    QObject::connect(s, &QAction::triggered, ferramentas, acoes.salva);
}
