#pragma once

#include <QString>
#include <functional>

class JanelaLista;
class QAction;
class QMenu;

// A list window's own handler for one of its toolbar buttons: the button, its key, its item of the
// "Cadastro" menu and (for "Alterar") the double-click all reach `acao` instead of the common one.
void SubstituiAcao(JanelaLista* janela, const QString& controle, std::function<void()> acao);
// Names the toolbar button with this caption (buttons that check no right have no name of their own).
QAction* NomeiaAcao(JanelaLista* janela, const QString& legenda, const QString& nome);
// A menu of the window's own, placed before "Relatórios".
QMenu* AdicionaMenu(JanelaLista* janela, const QString& titulo, const QString& nome);
