#pragma once

#include "Dinheiro.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// Balances of the cash book per payment kind. A value counts positive when its movement is a credit and
// its kind is not the change (0); negative for debits and for the change, which counts under kind 1.
// With openings and closings a day's balance is its own rows; without, the running total of the
// movements proper (origins 1 to 98) up to the day.
namespace BalancoCaixa {

struct Saldo {
    int idtipopagamento = 0;
    QString descricao;
    bool contabiliza = false;
    Dinheiro valor;
};

// The settings row's "Utilizar abertura e fechamento de caixa" (empty counts as on).
bool controlaCaixa();

QList<Saldo> saldos(const QDate& dia, bool controla, const QSqlDatabase& db);

// The negative-balance message for the first counted kind that goes below 0 on one of `dias`, or, without
// openings, on any day after the earliest of them (a movement on day 1 also changes day 3's balance).
std::optional<QString> falha(const QList<QDate>& dias, bool controla, const QSqlDatabase& db);

QString mensagemNegativo(const Dinheiro& valor, const QString& tipo);

} // namespace BalancoCaixa

// The balance test of a day on the program's connection: shows the negative-balance message and
// returns false when a counted kind is below 0.
bool ChecaCaixa(const QDate& dia);
