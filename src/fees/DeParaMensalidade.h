#pragma once

#include "Dinheiro.h"

// "Alterar valor padrão de mensalidades": every active associate whose own monthly amount is `atual`
// gets `novo`, in one transaction, after the user confirms the count. Returns the count changed, -1 when
// refused or answered "No" (then nothing changes).
int SubstituiValorMensalidade(Dinheiro atual, Dinheiro novo);
