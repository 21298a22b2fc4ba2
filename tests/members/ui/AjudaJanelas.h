#pragma once

#include "Captura.h"

#include "AjudaTelas.h"

#include <QString>

class QLineEdit;
class QWidget;

// What the members' and fees' window tests share.
namespace AjudaJanelas {

// A user holding every right, and the members' and fees' windows registered as the program does.
void Prepara();
// Types into a box as the user does (its old text first selected away).
void Digita(QLineEdit* caixa, const QString& texto);
// Leaves a box as the user does: the cursor in it, then Enter, which moves on to the next field.
void Sai(QWidget* caixa);

} // namespace AjudaJanelas
