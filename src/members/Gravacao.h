#pragma once

#include "Falha.h"

#include <QString>
#include <functional>

class Registro;

// The save of an edit window's record: in one transaction `antes` (changes that go with the save), the
// audit row and the post. A refusal of the database's rules (its text between "<|" and "|>") is shown to
// the user and gives `campoRecusa` to focus; any other failure is raised. A save clears `Cancelado`.
Resultado GravaComAuditoria(Registro& r, const QString& tabela, const QString& campoRecusa = {},
                            const std::function<void()>& antes = {});
