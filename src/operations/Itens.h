#pragma once

#include "Falha.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Registro;
struct Localizacao;

// The item register's rules (products of fiscal notes, service orders and properties). Items are never
// deleted: "Excluir" sets `status` 0, and codes are unique among the active items.
class Itens {
public:
    // Every item, deleted ones too.
    static QString consultaLista();
    // The highest code among the active items + 1.
    static int proximoCodigo();
    // A new row: the next code, type 0, stock limits 0, active.
    static void preparaNovo(Registro& r);

    // The checks of "Confirma" that refuse, in order: code, description, unit, code free among the
    // active items.
    static std::optional<Falha> verifica(const Registro& r);
    // "Confirma": the checks (a code of 0 is replaced by the highest code + 1 and refused), the question
    // about an active item with the same description and unit (No returns to the description), the
    // audit row and the post.
    static Resultado grava(Registro& r);
    // "Excluir": password confirmation, question, status 0, audit row.
    static bool exclui(qint64 id, const std::function<bool()>& confirmaSenha);

    // The group lookup (`tipo_grupo_itens`).
    static bool grupos(Localizacao& loc);

    // The units of the active items, for the unit box's completion.
    static QStringList unidades();
    // The first of `unidades` that starts with `digitado` (without regard to case), or empty.
    static QString completaUnidade(const QStringList& unidades, const QString& digitado);
};
