/*
 * Writes the payment tests' rows straight into the tables and reads back what a booking left
 * there. mensalidade and feeDaConta go between a fee row and the receivable that the database
 * creates for it under origin kind 1. contaBanco and credito give the bank accounts and credits
 * that payment lines point at, and linha builds such a line in memory. linhasGravadas and centavos
 * turn stored amounts into Dinheiro's SQL text, so tests compare one fixed formatting.
 * achadosCaixa runs the cash check and keeps only its findings.
 */
#pragma once

// Small fixtures of the payment tests: fees, bank accounts, credits, and the rows a booking left.

#include "Dinheiro.h"
#include "Pagamento.h"
#include "Sql.h"
#include "VerificacaoCaixa.h"

#include <QDate>
#include <QStringList>

namespace CenarioPagamento {

// The fee of the month (its receivable is made by the database); the receivable's id.
inline qint64 mensalidade(qint64 idPessoa, const QDate& mes, qint64 centavos, const QSqlDatabase& db = Sql::banco()) {
    // The same amount goes to valorpadrao and valor. The due date is the month's date plus 9 days,
    // so 2025-03-01 gives 2025-03-10.
    const qint64 fee = Sql::valor(QStringLiteral("insert into mensalidades (idpessoa, referencia, vencimento, valorpadrao, valor, "
                                                 "descricao) values (?, ?, ?, ?, ?, ?) returning id"),
                                  {idPessoa, mes, mes.addDays(9), Dinheiro::deCentavos(centavos).sql(),
                                   Dinheiro::deCentavos(centavos).sql(), QStringLiteral("Mensalidade ") + mes.toString(QStringLiteral("MM/yyyy"))},
                                  db)
                          .toLongLong();
    // The receivable is looked up rather than inserted: it is the contas row with origin kind 1
    // whose origin is the new fee's id.
    return Sql::valor(QStringLiteral("select id from contas where idtipoorigem=1 and idorigem=?"), {fee}, db).toLongLong();
}

inline qint64 feeDaConta(qint64 idConta) {
    // The inverse of mensalidade: a receivable's origin id, which is its fee's id when the origin
    // kind is 1.
    return Sql::valor(QStringLiteral("select idorigem from contas where id=?"), {idConta}).toLongLong();
}

inline qint64 contaBanco() {
    // The update or insert matching on codigo keeps one bank row per code, so repeated calls reuse
    // that bank and only add accounts.
    const qint64 banco = Sql::valor(QStringLiteral("update or insert into bancos (codigo, descricao) values (1, 'Banco do Brasil') "
                                                   "matching (codigo) returning id"))
                             .toLongLong();
    return Sql::valor(QStringLiteral("insert into contas_banco (idbanco, idtipo, descricao, agencia, conta) "
                                     "values (?, 1, 'Movimento', '1234-5', '1') returning id"),
                      {banco})
        .toLongLong();
}

inline qint64 credito(qint64 idPessoa, qint64 centavos) {
    return Sql::valor(QStringLiteral("insert into creditos (data, idpessoa, descricao, valor) values ('2030-03-01', ?, 'adiantamento', ?) "
                                     "returning id"),
                      {idPessoa, Dinheiro::deCentavos(centavos).sql()})
        .toLongLong();
}

// The name says centavos but the result is Dinheiro's SQL text of the amount, not a count of
// cents.
inline QString centavos(const QString& sql, const QVariantList& binds = {}) {
    return Dinheiro::deValor(Sql::valor(sql, binds)).sql();
}

// The payment entries' lines as "kind:value", in kind order, then value.
inline QString linhasGravadas() {
    // Only lines of entries with origin kind 2 are read. Ordering by kind, then value, makes the
    // string independent of insert order.
    QSqlQuery q = Sql::executa(QStringLiteral("select v.idtipopagamento, v.valor from valor_caixa v inner join caixa c on "
                                              "c.id=v.idcaixa where c.idtipoorigem=2 order by 1, 2"));
    QStringList r;
    while (q.next())
        r << q.value(0).toString() + QLatin1Char(':') + Dinheiro::deValor(q.value(1)).sql();
    return r.join(QLatin1Char(' '));
}

// Passes two null dates and false to the cash check and returns only its findings list.
inline QStringList achadosCaixa() { return VerificacaoCaixa::verifica(QDate(), QDate(), false).achados; }

// A line of `centavos` of the kind, with its bank account or credit.
inline LinhaPagamento linha(int tipo, qint64 centavos, qint64 idconta = 0, qint64 idcredito = 0) {
    // idconta and idcredito stay 0 when the caller gives neither.
    LinhaPagamento l;
    l.idtipopagamento = tipo;
    l.valor = Dinheiro::deCentavos(centavos);
    l.idconta = idconta;
    l.idcredito = idcredito;
    return l;
}

} // namespace CenarioPagamento
