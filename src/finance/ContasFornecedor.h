#pragma once

#include "Falha.h"

#include <QString>
#include <optional>

class Registro;

// A supplier's own bank accounts ("Cadastro de contas bancárias do fornecedor"). At most one is the
// preferred account for payments: marking another clears the mark on the rest.
class ContasFornecedor {
public:
    static QString consultaLista(qint64 idFornecedor);
    static void preparaNovo(Registro& r, qint64 idFornecedor);
    // The save's checks in order, the first that fails with the field to focus.
    static std::optional<Falha> verifica(const Registro& r);
    // "Confirma": the checks (message shown), the audit row, the preference moved, the post.
    static Resultado grava(Registro& r);
    // "Excluir": the question, the audit row, the deletion. True when deleted.
    static bool exclui(qint64 id);
};
