/*
 * Builds the cash table. One query sums movements by day and payment kind, and the rows fold into
 * months or stay as days. A second query gives the balance before the period. Columns are the
 * kinds actually used, then Total and the running Saldo final.
 */
#include "Painel.h"

#include "Dinheiro.h"
#include "Sql.h"

#include <QMap>

namespace {

// The payment kind a value counts under (the change under money) and its sign (outgoing and change
// negative), as the cash book's balance reads them.
const QString kTipo = QStringLiteral("iif(vc.idtipopagamento = 0, 1, vc.idtipopagamento)");
const QString kValor = QStringLiteral("sum(iif(c.idtipo = 2 or vc.idtipopagamento = 0, -vc.valor, vc.valor))");
// Movements only: the days' openings and closings carry balances, not money that came or went.
const QString kMovimentos = QStringLiteral("caixa c join valor_caixa vc on vc.idcaixa = c.id where c.idtipoorigem between 1 and 98");

} // namespace

TabelaPainel Painel::caixa(bool porDia) const {
    TabelaPainel t;
    t.titulo = QStringLiteral("Caixa");
    // Rows of the period: its months, or its days with movements.
    QMap<QDate, QMap<int, Dinheiro>> valores;
    // Only kinds that appear in the period become columns.
    QMap<int, bool> tiposUsados;
    QSqlQuery q = Sql::executa(QStringLiteral("select c.data, ") + kTipo + QStringLiteral(", ") + kValor +
                                   QStringLiteral(" from ") + kMovimentos +
                                   QStringLiteral(" and c.data between ? and ? group by 1, 2"),
                               {inicio_, fim_});
    while (q.next()) {
        const QDate d = q.value(0).toDate();
        const QDate linha = porDia ? d : QDate(d.year(), d.month(), 1);
        // In month mode, several days fold into the same key and add up.
        valores[linha][q.value(1).toInt()] += Dinheiro::deValor(q.value(2));
        tiposUsados.insert(q.value(1).toInt(), true);
    }
    // valores[d] inserts an empty row, so every month shows even without movements; the day mode
    // lists only days that had movements.
    if (!porDia)
        for (QDate d = inicio_; d <= fim_; d = d.addMonths(1))
            valores[d];
    // The opening balance is every movement before the period. Each row then adds its total; for
    // example, an opening of 100, then +50 and −30, gives balances of 150 and 120.
    Dinheiro saldo = Dinheiro::deValor(Sql::valor(QStringLiteral("select ") + kValor + QStringLiteral(" from ") + kMovimentos +
                                                      QStringLiteral(" and c.data < ?"),
                                                  {inicio_}));

    t.colunas << ColunaPlanilha{porDia ? QStringLiteral("Dia") : QStringLiteral("Mês"),
                                porDia ? TipoCelula::Data : TipoCelula::Texto, 0, 12};
    // keys() comes out in ascending id order, which fixes the column order.
    QList<int> tipos = tiposUsados.keys();
    QSqlQuery n = Sql::executa(QStringLiteral("select id, descricao from tipo_pagamento where id > 0 order by id"));
    QMap<int, QString> nomes;
    while (n.next())
        nomes.insert(n.value(0).toInt(), Sql::texto(n.value(1)));
    for (int tipo : std::as_const(tipos))
        t.colunas << ColunaPlanilha{nomes.value(tipo, QString::number(tipo)), TipoCelula::Decimal, 2, 16};
    t.colunas << ColunaPlanilha{QStringLiteral("Total"), TipoCelula::Decimal, 2, 16}
              << ColunaPlanilha{QStringLiteral("Saldo final"), TipoCelula::Decimal, 2, 16};
    for (auto i = valores.cbegin(); i != valores.cend(); ++i) {
        QVariantList l{porDia ? QVariant(i.key()) : QVariant(i.key().toString(QStringLiteral("MM/yyyy")))};
        Dinheiro total;
        for (int tipo : std::as_const(tipos)) {
            // A kind with no movement in this row takes a default-constructed Dinheiro.
            const Dinheiro v = i.value().value(tipo);
            l << v.sql();
            total += v;
        }
        saldo += total;
        l << total.sql() << saldo.sql();
        t.linhas << l;
        t.datas << i.key();
    }
    return t;
}
