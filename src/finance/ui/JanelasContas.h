#pragma once

#include <QtGlobal>

// Puts the accounts, chart of accounts and nature-type windows on the main menu.
void RegistraJanelasContas();

// "Estornar pagamento" of the accounts screen (installed as its hook by RegistraJanelasContas): checks,
// question and password, then the cash book's reversal of the entry that settled the account.
bool EstornaPagamentoConta(qint64 idConta, int idTipo);
