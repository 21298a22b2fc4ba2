#pragma once

#include "DescricaoLista.h"

#include <QString>
#include <functional>

class QMenu;

// Lists whose rows travel between installations as files share three buttons after "Excluir [F3]":
// "Executar [F4]", "Abrir [F5]" and "Salvar [F6]", which check no right of their own, and repeat
// opening and saving in their "Ferramentas" menu.
struct AcoesTroca {
    std::function<void()> executa;
    std::function<void()> abre;
    std::function<void()> salva;
};

// The three buttons, named "ToolButton4" to "ToolButton6".
QList<BotaoLista> BotoesTroca(const AcoesTroca& acoes);

// The menu items: `abrir` and `salvar` are their texts, `nomeAbrir` and `nomeSalvar` their names.
void MenuTroca(QMenu* ferramentas, const QString& abrir, const QString& nomeAbrir, const QString& salvar,
               const QString& nomeSalvar, const AcoesTroca& acoes);
