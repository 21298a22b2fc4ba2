#pragma once

#include "Dialogos.h"
#include "Sessao.h"

// The finance engines' one way to tell the user something: an information box through the installed
// dialogs.
inline void Informa(const QString& texto) { sessao().dialogos->informacao(texto); }
