#pragma once

#include "Falha.h"

#include <QString>
#include <functional>
#include <optional>

class Registro;
struct Localizacao;

// The product lines of an order ("Produtos"): the goods the order deals with, listed with their unit.
class ItensOrdemServico {
public:
    static void preparaNovo(Registro& r, qint64 idOrdem);
    // The lines of one order with the item's name and unit.
    static QString consultaLista();
    // The active items, searched by the settings' default search field.
    static bool itens(Localizacao& loc, const QString& campoBusca);
    // The item's name and unit, empty when there is no such item.
    static QString textoItem(qint64 idItem, QString* unidade = nullptr);

    static std::optional<Falha> verifica(const Registro& r);
    // Checks, the repeated-item question (No stops), audit row and post.
    static Resultado grava(Registro& r);
    static bool exclui(qint64 idLinha, const std::function<bool()>& confirmaSenha);
};
