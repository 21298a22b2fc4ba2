/*
 * Helpers that adjust a list window after its common setup: rerouting one of its actions to a
 * handler of the window's own, naming a toolbar button found by its caption, and adding a menu to
 * the window's menu bar just ahead of the reports menu.
 */
#include "AcoesLista.h"

#include "JanelaLista.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

void SubstituiAcao(JanelaLista* janela, const QString& controle, std::function<void()> acao) {
    QAction* a = janela->acao(controle);
    // A control with no action leaves the window as it was.
    if (!a)
        return;
    // Every triggered connection whose receiver is the window is dropped, so the common handler no
    // longer runs and only `acao` does; a later call for the same control replaces this one as
    // well.
    QObject::disconnect(a, &QAction::triggered, janela, nullptr);
    QObject::connect(a, &QAction::triggered, janela, std::move(acao));
}

QAction* NomeiaAcao(JanelaLista* janela, const QString& legenda, const QString& nome) {
    // The first action whose caption matches exactly is named; with no match, nullptr is returned
    // and nothing is renamed.
    for (QAction* a : janela->barra()->actions())
        if (a->text() == legenda) {
            a->setObjectName(nome);
            // The button widget gets the same name, so it can be found by name as well as the
            // action.
            if (QWidget* w = janela->barra()->widgetForAction(a))
                w->setObjectName(nome);
            return a;
        }
    return nullptr;
}

QMenu* AdicionaMenu(JanelaLista* janela, const QString& titulo, const QString& nome) {
    auto* barra = qobject_cast<QMenuBar*>(janela->layout()->menuBar());
    // The menu bar owns the new menu.
    auto* m = new QMenu(titulo, barra);
    m->setObjectName(nome);
    barra->insertMenu(janela->menuRelatorios()->menuAction(), m);
    return m;
}
