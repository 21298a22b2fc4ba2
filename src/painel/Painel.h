#pragma once

#include "TabelaPainel.h"

#include <QDate>
#include <optional>
#include <utility>

// The office's figures for a period of whole months: fees, members, cash and what falls due. Each
// figure is an aggregate query; states of fees are told by their receivable: paid (a cash entry) on or
// before the due date, paid after it, open, or overdue on `hoje`. A reversal reopens the receivable, so
// a reversed fee counts as open or overdue again.
class Painel {
public:
    // Columns of the fee table: the month, then count and amount of each state.
    enum Estado { Emitidas, PagasEmDia, PagasComAtraso, EmAberto, EmAtraso };

    // The months from `inicio`'s to `fim`'s, counted on the day `hoje`.
    Painel(const QDate& inicio, const QDate& fim, const QDate& hoje);
    // The last twelve months, the month of `hoje` the last of them.
    static Painel padrao(const QDate& hoje);
    // "MM/AAAA-MM/AAAA"; nullopt when it is not that or ends before it starts.
    static std::optional<std::pair<QDate, QDate>> lePeriodo(const QString& texto);

    const QDate& inicio() const { return inicio_; }
    const QDate& fim() const { return fim_; }
    const QDate& hoje() const { return hoje_; }

    // Fees by reference month: issued, paid on time, paid late, open, overdue (count and amount). The
    // issued amount is the fee's value, paid ones what was paid, open and overdue ones what is owed.
    TabelaPainel mensalidades() const;
    // Associates now: active, inactive, and those with overdue fees (and the amount owed).
    TabelaPainel associados() const;
    // Associates who joined in each month.
    TabelaPainel novosAssociados() const;
    // Cash movements by month (or by day with movements) per payment kind, change under money, outgoing
    // negative, with the balance at the end of each row: every movement up to that date.
    TabelaPainel caixa(bool porDia = false) const;
    // Open receivables and payables falling due from `hoje` to `hoje` + 30 days, by day.
    TabelaPainel vencimentos() const;
    // The fees behind one figure of the fee table: those of the month `mes` in the state (what a click
    // on its bar lists): associate, reference, due date, value, paid on, status.
    std::pair<QString, QVariantList> consultaMensalidades(const QDate& mes, Estado estado) const;
    // Every figure, in the order the dashboard and the spreadsheet show them.
    QList<TabelaPainel> tabelas(bool caixaPorDia = false) const;

    // The tables as the sheets of one XLSX file (false when cancelled; failures raise Erro).
    static bool gravaXlsx(const QList<TabelaPainel>& tabelas, const QString& caminho);

    static int colunaQuantidade(Estado e) { return 1 + 2 * e; }
    static int colunaValor(Estado e) { return 2 + 2 * e; }
    static constexpr int kDiasVencimento = 30;

private:
    QList<QDate> meses() const;

    QDate inicio_;
    QDate fim_;
    QDate hoje_;
};
