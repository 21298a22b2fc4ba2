#pragma once

#include "Falha.h"

#include <QString>
#include <functional>
#include <optional>

class Registro;

// The rules of the bank register ("Cadastro de bancos"): what a bank must have to be saved and when it
// may be deleted.
class CadastroBanco {
public:
    // The save's checks in order: code above 0, description, code and description free among the other
    // banks. The first that fails, with the field to focus.
    static std::optional<Falha> verifica(const Registro& r);
    // "Confirma": the checks (message shown, title "Informação"), audit row and post.
    static Resultado grava(Registro& r);
    // "Excluir": refused while any account of the office (removed ones too) or of a supplier names the
    // bank; then the password, the audit row and the deletion. True when deleted.
    static bool exclui(qint64 id, const std::function<bool()>& confirmaSenha);
};
