#pragma once

#include "Falha.h"

#include <functional>

class Registro;

// Protocol types: which items of a protocol are required. A type that protocols use stays (the database
// refuses its deletion with a message for the user).
class TiposProtocolo {
public:
    // A new type with the flags' defaults: everything required except the value.
    static void preparaNovo(Registro& r);
    // Description required and unique; audit row and post.
    static Resultado grava(Registro& r);
    // Question (No preselected), password, audit row, removal; a refusal of the database is shown.
    static bool exclui(qint64 id, const std::function<bool()>& confirmaSenha);
};
