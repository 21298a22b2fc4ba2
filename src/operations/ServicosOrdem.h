#pragma once

#include "Falha.h"

#include <QString>
#include <functional>
#include <optional>

class Registro;
struct Localizacao;

// The service lines of an order: price by the sender's association, the cost passed on, the type's code
// requirement and the question on a repeated type.
class ServicosOrdem {
public:
    // A new line of the order: quantity 1, no type yet.
    static void preparaNovo(Registro& r, qint64 idOrdem);
    // The active service types, for the lookup.
    static bool tipos(Localizacao& loc);

    // What a chosen type gives the line.
    struct Preco {
        bool achado = false;
        QString descricao;
        bool periodo = false;      // start and end date and time shown
        bool alterarValor = false; // the price may be changed by anyone
    };
    // Sets the type, the price for associates when the order's sender is one (else the other price) and
    // the cost (the price itself with "Custo integral").
    static Preco aplicaTipo(Registro& r, qint64 idTipo, qint64 idPrestador);

    // Type, quantity, price not below the type's cost, code when the type asks for one.
    static std::optional<Falha> verifica(const Registro& r);
    // Checks, "Custo integral", the repeated-type question (No stops), audit row and post. The order's
    // total follows in the database.
    static Resultado grava(Registro& r);
    static bool exclui(qint64 idLinha, const std::function<bool()>& confirmaSenha);
};
