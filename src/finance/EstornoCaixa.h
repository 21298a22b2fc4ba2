#pragma once

#include "MovimentoCaixa.h"

#include <QList>

#include <functional>

// Reversal of a whole cash entry: its accounts reopen, its values and the entry go, with an audit row
// and the balance test, in one transaction; refused on a closed day. What other registers hang on an
// entry (spent credits, bank movements) is undone by the steps they add with `adicionaPasso`, which run
// inside the same transaction before the entry goes.
namespace EstornoCaixa {

using Passo = std::function<void(MovimentoCaixa&, qint64 idcaixa)>;
void adicionaPasso(const Passo& passo);

// The result's message says why it was refused ("Erro: ..." for the database's refusals). `proprio` is the
// caller's own step (its audit row), run in the same transaction after the registered ones.
MovimentoCaixa::Resultado estorna(qint64 idcaixa, MovimentoCaixa& movimento, const Passo& proprio = {});

} // namespace EstornoCaixa

// The same on the program's connection, showing the refusal; true when the entry went.
bool EstornaLancamento(qint64 idcaixa);
