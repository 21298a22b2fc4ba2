#pragma once

#include "Falha.h"

#include <QString>
#include <functional>

class Registro;

// The rules of an associate's dependents that are not window code. The database itself refuses a
// dependent who is an associate, the associate himself, or a person who already depends on someone.
class Dependentes {
public:
    // The dependents list of an associate.
    static QString consultaLista(qint64 idAssociado);
    // The lookup of the dependent: active non-associates, not the associate himself, nobody's dependent yet.
    static QString consultaCandidatos(qint64 idAssociado);
    // A new row for the associate, with the first dependent type preselected.
    static void preparaNovo(Registro& r, qint64 idAssociado);
    // "Confirma": a dependent must be chosen ("Informe o dependente!"); audit row and post. A refusal of
    // the database is shown with its own message.
    static Resultado grava(Registro& r);
    // "Excluir": password confirmation, audit row, removal.
    static bool exclui(qint64 id, const std::function<bool()>& confirmaSenha);
};
