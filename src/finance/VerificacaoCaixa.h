#pragma once

#include "BalancoCaixa.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <functional>

// A read-only look at the cash book over a period, for scheduled runs: the balance of each day per
// payment kind, and what should never be there (a counted kind below 0, accounts paid by an entry that
// is gone, entries whose lines minus change differ from what their accounts total, credits whose saldo
// is not what their lines left, bank lines without exactly one matching movement).
namespace VerificacaoCaixa {

struct SaldoDia {
    QDate dia;
    QList<BalancoCaixa::Saldo> saldos;
};

struct Resultado {
    QList<SaldoDia> dias;
    QStringList achados;
};

// Null dates leave that end open.
Resultado verifica(const QDate& de, const QDate& ate, bool controla);

// colmeia cash-check [DE [ATE]] (dates as dd/mm/yyyy or yyyy-mm-dd). Exit codes: 0 nothing found,
// 1 a finding or a failure, 2 wrong arguments.
int comando(const QStringList& args, const std::function<bool()>& conecta);

} // namespace VerificacaoCaixa
