#pragma once

#include "Falha.h"

#include <QString>
#include <functional>

class Registro;

// Animal transit guides ("GTA"): the list, the checks of a save in their order, deletion. A guide's lines
// go with it in the database.
class GuiasTransito {
public:
    static QString consultaLista();
    // The lines of a guide, for the editor's grid.
    static QString consultaItens(qint64 idGta);

    // "Gravar": date and time, origin, destination, requester; audit row and post.
    static Resultado grava(Registro& r);
    // Password first, then "Confirma a exclusão da GTA selecionada?" (No preselected); audit row, removal.
    static bool exclui(qint64 id, const std::function<bool()>& confirmaSenha);

    // "property (owner)" of a property, as the origin field shows it.
    static QString textoOrigem(qint64 idPropriedade);
    // Whether the person has an active property to choose.
    static bool temPropriedade(qint64 idPessoa);
};
