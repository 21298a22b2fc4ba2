#pragma once

#include "Falha.h"

class Registro;

// The animals of a guide: one line per group (quantity, nature or purpose, species, sex, age range).
class ItensGTA {
public:
    // A new line of the guide: species "Bovino", female.
    static void preparaNovo(Registro& r, qint64 idGta);
    // "Confirma": quantity (a whole number above 0), nature, sex, species, age range, in this order;
    // audit row and post.
    static Resultado grava(Registro& r);
    // "Excluir [F3]": the question (No preselected, no password), audit row, removal.
    static bool exclui(qint64 id);
};
