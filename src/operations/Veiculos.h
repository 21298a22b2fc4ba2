#pragma once

#include "Falha.h"

#include <QString>
#include <functional>
#include <optional>

class Registro;

// The vehicle register's rules. Vehicles are never deleted ("Excluir" sets `status` 0); among the
// active ones codes, plates and RENAVAM numbers (when there is one) are unique.
class Veiculos {
public:
    static QString consultaLista();
    // The highest code + 1.
    static int proximoCodigo();
    static void preparaNovo(Registro& r);
    // A plate in the register's form "LLL AAAA": capitals, a blank after the three letters (typed
    // without it, "ABC1234" is the same plate as "ABC 1234").
    static QString normalizaPlaca(const QString& placa);

    // The checks of "Confirma", in order: code, plate, code free, plate free, RENAVAM free when above 0.
    static std::optional<Falha> verifica(const Registro& r);
    static Resultado grava(Registro& r);
    // "Excluir": question, password confirmation, status 0, audit row.
    static bool exclui(qint64 id, const std::function<bool()>& confirmaSenha);
};
