#pragma once

#include "Falha.h"

#include <QString>
#include <functional>
#include <optional>

class Registro;

// The rules of the fee bands ("tipos de valores de mensalidade") that are not window code.
class FaixasMensalidade {
public:
    static QString consultaLista();
    // "Novo": limits, amount, fine and interest preset to 0.
    static void preparaNova(Registro& r);
    // The checks of "Confirma", in order: a description, an amount above 0, a description of its own.
    static std::optional<Falha> verifica(const Registro& r);
    static Resultado grava(Registro& r);
    // "Excluir": question, password confirmation, audit row, removal.
    static bool exclui(qint64 id, const std::function<bool()>& confirmaSenha);
};
