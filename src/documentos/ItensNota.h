#pragma once

#include "Falha.h"

#include <functional>

class Registro;

// The items of a fiscal note: item, quantity, unit value and tax rate. Each change makes the database
// recompute the note's total.
class ItensNota {
public:
    static void preparaNovo(Registro& r, qint64 idNota);
    // "Confirma": the item, a quantity that rounds to a whole number above 0, a value above 0, in this
    // order; audit row and post.
    static Resultado grava(Registro& r);
    // "Excluir [F3]": question (No preselected), password, audit row, removal.
    static bool exclui(qint64 id, const std::function<bool()>& confirmaSenha);
};
