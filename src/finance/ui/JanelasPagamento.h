#pragma once

#include "Pagamento.h"

#include <optional>

// The payment screen's inputs for the account of a fee (origin 1) or of a service order (origin 2)
// whose origin is `idOrigem`; none, with "A conta a receber relacionada ... não foi localizada!" shown,
// when it has no receivable.
std::optional<Pagamento::Entrada> EntradaDaOrigem(int idTipoOrigem, qint64 idOrigem);
// The same for an account of the accounts screen.
std::optional<Pagamento::Entrada> EntradaDaConta(qint64 idConta, int idTipo);

// Installs the payment screen, the fee reversal and the credits in the hooks of the people, fee and
// accounts windows.
void RegistraJanelasPagamento();
