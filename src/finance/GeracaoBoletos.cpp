/*
 * Finds the receivable account ids for boleto generation from one shared selection: open fee
 * receivables of people marked to get boletos, not tied to a cash entry, with no boleto in status
 * 1, 2 or 3. Each entry point appends its own condition and ordering and reads the first column as
 * ids.
 */
#include "GeracaoBoletos.h"

#include <QSqlQuery>

namespace {

const char* const kSelecao =
    "select c.id from contas c inner join mensalidades m on m.id = c.idorigem "
    "inner join pessoas p on p.id = c.idpessoa "
    "where c.idtipoorigem = 1 and c.idtipo = 1 and c.idcaixa = 0 and c.saldo > 0 and p.geraboleto = 'True' "
    "and not exists (select 1 from boletos b where b.idconta = c.id and b.status in (1, 2, 3)) ";

// Takes the executed query by value and reads every row; an empty result gives an empty list.
QList<qint64> ids(QSqlQuery q) {
    QList<qint64> r;
    while (q.next())
        r.append(q.value(0).toLongLong());
    return r;
}

} // namespace

QList<qint64> GeracaoBoletos::contasDoMes(const QDate& mes, const QSqlDatabase& db) {
    // The range runs from the 1st to the day before the next month's 1st, so any day of February
    // gives the 1st to the 28th or 29th.
    const QDate inicio(mes.year(), mes.month(), 1);
    return ids(Sql::executa(QLatin1String(kSelecao) +
                                QStringLiteral("and m.referencia between ? and ? order by p.nome, m.vencimento, c.id"),
                            {inicio, inicio.addMonths(1).addDays(-1)}, db));
}

QList<qint64> GeracaoBoletos::contasDasMensalidades(const QList<qint64>& mensalidades, const QSqlDatabase& db) {
    // An account reached through two listed fees is kept once, at its first position.
    QList<qint64> r;
    // One fee at a time keeps every value bound; the list is a screen's selection, never large. The
    // report puts the pages in payer order.
    for (const qint64 m : mensalidades)
        for (const qint64 conta : ids(Sql::executa(QLatin1String(kSelecao) + QStringLiteral("and m.id = ?"), {m}, db)))
            if (!r.contains(conta))
                r.append(conta);
    return r;
}
