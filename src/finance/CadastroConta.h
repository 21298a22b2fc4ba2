#pragma once

#include "Falha.h"

#include <QString>
#include <functional>
#include <optional>

class Registro;

// The rules of one account payable or receivable on the accounts screen and its editor. Accounts of a
// fee or a service order (origin other than 0) belong to their origin: only their due date, description,
// discount, fine and interest change here, and they are not deleted here.
class CadastroConta {
public:
    // "Novo" on a page (idtipo 2 payables, 1 receivables): entered by hand, dated today, due in 30 days,
    // amounts 0. The code comes from the database's generator when the row is written, so two
    // workstations never share one.
    static void preparaNova(Registro& r, int idTipo);

    // Whether the account's date, creditor / debtor, chart item and value are locked (origin other than 0).
    static bool bloqueada(const Registro& r);
    // For a locked account, tells the user why some fields are disabled; whether it is locked.
    static bool avisaBloqueio(const Registro& r);
    // "Alterar": opens the account for change; for a locked one shows why some fields are disabled.
    static bool abreParaAlterar(Registro& r, qint64 id);

    // `total` = `valor` + `multa` + `juros` - `desconto`, after any field changes.
    static void recalculaTotal(Registro& r);

    // Checks 1 to 8 of "Confirma", in order: the first that fails.
    static std::optional<Falha> verifica(const Registro& r);
    // "Confirma": the checks (message shown, field returned), the two questions (a discount of half the
    // value or more, a possible duplicate), the user, audit row and post in one transaction.
    static Resultado grava(Registro& r);

    // "Excluir": refused for an account of a fee or a service order; question, password confirmation,
    // audit row and deletion in one transaction. A paid account may be deleted: its cash entry stays, and
    // a second audit row names it.
    static bool exclui(qint64 id, const std::function<bool()>& confirmaSenha);
};
