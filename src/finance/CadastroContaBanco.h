#pragma once

#include "Falha.h"

#include <QString>
#include <functional>
#include <optional>

class Registro;

// The rules of the office's bank accounts ("Cadastro de contas bancárias"). Accounts are never deleted:
// "Excluir" removes them (status 0), and only while they have no movement.
class CadastroContaBanco {
public:
    // Branch and account numbers as the bank writes them: the "-" of the check digit before the last
    // character ("12345" and "1-2345" become "1234-5"); blanks around are dropped, empty stays empty.
    static QString formataNumero(const QString& texto);
    // The save's checks in order, the first that fails with the field to focus.
    static std::optional<Falha> verifica(const Registro& r);
    // "Confirma": numbers formatted, the checks (message shown), audit row and post.
    static Resultado grava(Registro& r);
    // "Excluir": refused for an account with movements; password, audit row, removal. True when removed.
    static bool exclui(qint64 id, const std::function<bool()>& confirmaSenha);
};
