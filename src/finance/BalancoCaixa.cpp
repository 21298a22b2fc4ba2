/*
 * Sums the cash book's values per payment kind and tests those sums for negatives. tipos reads
 * each kind's description and whether it counts, and saldos and falha query the movements with the
 * shared SQL fragments. falha alone decides a refusal: per listed day when openings are used,
 * otherwise over a running total from the earliest listed day. ChecaCaixa shows the result to the
 * user on the program's connection.
 */
#include "BalancoCaixa.h"

#include "Avisos.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TDM.h"

#include <QHash>
#include <QMap>
#include <algorithm>

namespace {

struct Tipo {
    QString descricao;
    bool contabiliza = false;
};

QMap<int, Tipo> tipos(const QSqlDatabase& db) {
    QMap<int, Tipo> r;
    // A kind counts only when its flag, upper-cased and trimmed, reads TRUE. A kind missing from
    // the table later yields an empty description and no count through QMap::value.
    QSqlQuery q = Sql::executa(QStringLiteral("select id, descricao, upper(contabilizar) from tipo_pagamento"), {}, db);
    while (q.next())
        r.insert(q.value(0).toInt(), Tipo{Sql::texto(q.value(1)), q.value(2).toString().trimmed() == QLatin1String("TRUE")});
    return r;
}

// Kind 0 under kind 1; debits and the change negative.
const QString kTipo = QStringLiteral("iif(vc.idtipopagamento = 0, 1, vc.idtipopagamento)");
// Read from the days' movements to their values: joined the other way round the optimizer scans every
// value of the history.
const QString kValores = QStringLiteral("caixa c left join valor_caixa vc on vc.idcaixa = c.id");
// Example: a debit (idtipo 2) of 50 adds -50, and a change row (kind 0) of 10 adds -10, filed
// under kind 1 by kTipo.
const QString kValor = QStringLiteral("sum(iif(c.idtipo = 2 or vc.idtipopagamento = 0, -vc.valor, vc.valor))");

} // namespace

namespace BalancoCaixa {

bool controlaCaixa() {
    const QString v = dm().configuracao().texto(QStringLiteral("controlacaixa")).trimmed();
    return v.isEmpty() || v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

QString mensagemNegativo(const Dinheiro& valor, const QString& tipo) {
    return QStringLiteral("Esta movimentação não é permitida pois o caixa ficaria negativo (") +
           valor.formata(sessao().DecimaisMonetarios) + QStringLiteral(") para o tipo de pagamento \"") + tipo +
           QStringLiteral("\"!");
}

QList<Saldo> saldos(const QDate& dia, bool controla, const QSqlDatabase& db) {
    // With openings only the day's rows count, whatever their origin; without, everything up to
    // and including the day. The null test drops movements that the left join left with no value
    // row.
    const QString onde = controla ? QStringLiteral("c.data = ?")
                                  : QStringLiteral("c.data <= ? and c.idtipoorigem between 1 and 98");
    QSqlQuery q = Sql::executa(QStringLiteral("select ") + kTipo + QStringLiteral(", ") + kValor +
                                   QStringLiteral(" from ") + kValores + QStringLiteral(" where vc.id is not null and ") +
                                   onde + QStringLiteral(" group by 1 order by 1"),
                               {dia}, db);
    const QMap<int, Tipo> t = tipos(db);
    QList<Saldo> r;
    while (q.next()) {
        const int id = q.value(0).toInt();
        r.append(Saldo{id, t.value(id).descricao, t.value(id).contabiliza, Dinheiro::deValor(q.value(1))});
    }
    return r;
}

std::optional<QString> falha(const QList<QDate>& dias, bool controla, const QSqlDatabase& db) {
    if (dias.isEmpty())
        return std::nullopt;
    const QMap<int, Tipo> t = tipos(db);
    // QMap walks the kinds in ascending id, so the message names the lowest counted kind that is
    // below zero.
    auto negativo = [&](const QMap<int, Dinheiro>& soma) -> std::optional<QString> {
        for (auto i = soma.cbegin(); i != soma.cend(); ++i)
            if (i.value() < Dinheiro() && t.value(i.key()).contabiliza)
                return mensagemNegativo(i.value(), t.value(i.key()).descricao);
        return std::nullopt;
    };
    if (controla) {
        for (const QDate& dia : dias) {
            QMap<int, Dinheiro> soma;
            for (const Saldo& s : saldos(dia, true, db))
                soma[s.idtipopagamento] += s.valor;
            if (auto f = negativo(soma))
                return f;
        }
        return std::nullopt;
    }
    // Without openings every day from the earliest touched on carries the running total: one pass over
    // the days that have movements, from the balance just before.
    const QDate inicio = *std::min_element(dias.cbegin(), dias.cend());
    QMap<int, Dinheiro> soma;
    // The balance of every kind before the earliest day is the start of the running total.
    QSqlQuery antes = Sql::executa(QStringLiteral("select ") + kTipo + QStringLiteral(", ") + kValor +
                                       QStringLiteral(" from ") + kValores +
                                       QStringLiteral(" where vc.id is not null and c.data < ? and c.idtipoorigem between 1 and 98 group by 1"),
                                   {inicio}, db);
    while (antes.next())
        soma[antes.value(0).toInt()] = Dinheiro::deValor(antes.value(1));
    QSqlQuery q = Sql::executa(QStringLiteral("select c.data, ") + kTipo + QStringLiteral(", ") + kValor +
                                   QStringLiteral(" from ") + kValores +
                                   QStringLiteral(" where vc.id is not null and c.data >= ? and c.idtipoorigem between 1 and 98 "
                                                  "group by 1, 2 order by 1, 2"),
                               {inicio}, db);
    QDate dia;
    while (q.next()) {
        const QDate d = q.value(0).toDate();
        // Rows come ordered by date, then kind. A change of date means the previous day is
        // complete, so its running total is tested before the new day is added. Example: 100
        // before, day 1 -30, day 3 -80: day 1 ends at 70, day 3 at -10, and the final test reports
        // -10.
        if (dia.isValid() && d != dia)
            if (auto f = negativo(soma))
                return f;
        dia = d;
        soma[q.value(1).toInt()] += Dinheiro::deValor(q.value(2));
    }
    return negativo(soma);
}

} // namespace BalancoCaixa

bool ChecaCaixa(const QDate& dia) {
    const auto f = BalancoCaixa::falha({dia}, BalancoCaixa::controlaCaixa(), Sql::banco());
    if (f)
        Informa(*f);
    return !f;
}
