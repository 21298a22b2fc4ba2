#pragma once

#include <QString>

class QWidget;

// With COLMEIA_CAPTURAS set to a folder, saves the window there as <nome>.png, to look at the screens;
// without it, does nothing.
void Captura(QWidget* janela, const QString& nome);
