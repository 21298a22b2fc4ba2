#pragma once

#include "Falha.h"

#include <QString>
#include <functional>
#include <optional>

class Registro;

// The rules of the special fees (an amount fixed for one associate over a period) that are not window
// code. Periods of one associate never overlap; a special fee that fees were made from is neither deleted
// nor moved so that one of those fees falls outside it.
class MensalidadesEspeciais {
public:
    static QString consultaLista();
    // The associate lookup (active associates).
    static QString consultaAssociados();
    // "Novo": a new row starting today.
    static void preparaNova(Registro& r);
    // The checks of "Confirma", in order. For a change, the stored period is the record's stored values.
    static std::optional<Falha> verifica(const Registro& r);
    // "Confirma": the checks (message shown), audit row, post.
    static Resultado grava(Registro& r);
    // "Excluir": refused while fees point at it; otherwise password confirmation and removal.
    static bool exclui(qint64 id, const std::function<bool()>& confirmaSenha);
};
