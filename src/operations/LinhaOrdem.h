#pragma once

#include "Falha.h"

#include <QString>
#include <functional>

class Registro;

// What the three kinds of order lines (services, products, information) share: the save of one line
// with its audit row in one transaction, and the deletion after its question and password.
namespace LinhaOrdem {

// Audit row and post. A refusal of the database (a paid or closed order) is shown; on a change it comes
// after `erroAlteracao` and a blank line. Gives the line's id, 0 when refused.
Resultado grava(Registro& r, const QString& tabela, const QString& erroAlteracao);

// `pergunta` (No is the default), the password, the audit row `auditoria` and the delete of the line of
// `tabela`; a refusal of the database is shown. True when deleted.
bool exclui(const QString& tabela, qint64 id, const QString& pergunta, const QString& auditoria,
            const std::function<bool()>& confirmaSenha);

// The order's number as the audit rows give it.
QString numeroOrdem(qint64 idOrdem);

} // namespace LinhaOrdem
