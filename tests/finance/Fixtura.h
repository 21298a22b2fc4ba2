/*
 * Inserts finance-test rows directly with SQL and returns their ids. pessoa, fornecedor and
 * itemPlano are single inserts. Conta holds one account's column values with defaults, and conta
 * writes them, turning ids of 0 or less into SQL nulls. contaDeMensalidade and contaDeOrdem insert
 * a fee or a service order, then look up the receivable the database made for it. quita links an
 * account to a new cash entry while the ALTINTERNO variable is set.
 */
#pragma once

// Small fixtures of accounts, suppliers and chart items for the finance tests.

#include "Sql.h"

#include <QDate>
#include <QString>

namespace Fixtura {

// Every person is inserted with associado 'True' and status 1.
inline qint64 pessoa(const QString& nome) {
    return Sql::valor(QStringLiteral("insert into pessoas (nome, associado, status) values (?, 'True', 1) returning id"), {nome})
        .toLongLong();
}

inline qint64 fornecedor(const QString& razao) {
    // Every supplier gets the same CNPJ text; only the name differs.
    return Sql::valor(QStringLiteral("insert into fornecedores (razao, cnpj) values (?, '00.000.000/0001-91') returning id"),
                      {razao})
        .toLongLong();
}

// Column values of one contas row. The defaults give kind 1 and origin 0, dated 2030-03-10 and due
// 2030-04-10, for an amount of 100 with no discount.
struct Conta {
    int idTipo = 1;
    int origem = 0;
    qint64 idOrigem = 0;
    qint64 idPessoa = 0;
    qint64 idFornecedor = 0;
    QDate data = QDate(2030, 3, 10);
    QDate vencimento = QDate(2030, 4, 10);
    // The amount is decimal text with a dot, cast in SQL to numeric(15,2), so "45.9" is stored as
    // 45.90.
    QString valor = QStringLiteral("100");
    QString desconto = QStringLiteral("0");
    QString descricao = QStringLiteral("Conta");
    qint64 idPlanoContas = 0;
};

inline qint64 conta(const Conta& c) {
    // An id of 0 or less becomes a null QVariant typed LongLong, so the reference columns get NULL
    // instead of 0.
    const auto nulo = [](qint64 v) { return v > 0 ? QVariant(v) : QVariant(QMetaType(QMetaType::LongLong)); };
    // Amounts bound as strings pass through varchar(20) and then numeric(15,2), so the text is
    // converted by the database rather than by the driver.
    return Sql::valor(QStringLiteral("insert into contas (idtipo, idtipoorigem, idorigem, idpessoa, idfornecedor, data, "
                                     "vencimento, valor, desconto, descricao, idplanocontas) values (?, ?, ?, ?, ?, ?, ?, "
                                     "cast(cast(? as varchar(20)) as numeric(15,2)), cast(cast(? as varchar(20)) as "
                                     "numeric(15,2)), ?, ?) returning id"),
                      {c.idTipo, c.origem, nulo(c.idOrigem), nulo(c.idPessoa), nulo(c.idFornecedor), c.data, c.vencimento,
                       c.valor, c.desconto, c.descricao, nulo(c.idPlanoContas)})
        .toLongLong();
}

// The receivable that the database keeps for a new fee of the person.
inline qint64 contaDeMensalidade(qint64 idPessoa, const QString& valor = QStringLiteral("100")) {
    // The same cast trick as conta. Unlike CenarioPagamento::mensalidade, this gives no
    // description and uses fixed 2030 dates.
    const qint64 fee = Sql::valor(QStringLiteral("insert into mensalidades (idpessoa, referencia, vencimento, valorpadrao, valor) "
                                                 "values (?, '2030-03-01', '2030-04-10', cast(cast(? as varchar(20)) as "
                                                 "numeric(15,2)), cast(cast(? as varchar(20)) as numeric(15,2))) returning id"),
                                  {idPessoa, valor, valor})
                           .toLongLong();
    // The receivable is the contas row with origin kind 1 pointing at the new fee.
    return Sql::valor(QStringLiteral("select id from contas where idtipoorigem=1 and idorigem=?"), {fee}).toLongLong();
}

// The receivable that the database keeps for a new service order paid by the person (its sender), worth
// `valor` through one service line.
inline qint64 contaDeOrdem(qint64 idPessoa, const QString& valor = QStringLiteral("100")) {
    // Reuses the lowest chart item when there is one. plano is 0 only when the chart is empty, and
    // then one is created.
    qint64 plano = Sql::valor(QStringLiteral("select first 1 id from plano_contas order by id")).toLongLong();
    if (plano == 0)
        plano = Sql::valor(QStringLiteral("insert into plano_contas (codigo, descricao) values ('01.09', 'Serviços') "
                                          "returning id"))
                    .toLongLong();
    // The code is max+1, so repeated calls in one database don't collide. The same value is the
    // price for associates and non-associates.
    const qint64 tipo = Sql::valor(QStringLiteral("insert into tipo_servico (codigo, descricao, valorassociado, "
                                                  "valornaoassociado, idplanocontascredito) values ((select coalesce(max(codigo), "
                                                  "0) + 1 from tipo_servico), 'Serviço', ?, ?, ?) returning id"),
                                   {valor, valor, plano})
                            .toLongLong();
    // Codes use max+1 as for the service kind. The person goes in idprestador, with idtipopagador
    // 1.
    const qint64 ordem = Sql::valor(QStringLiteral("insert into ordens_servico (codigo, data, idtipopagador, idprestador) values "
                                                   "((select coalesce(max(codigo), 0) + 1 from ordens_servico), "
                                                   "'2030-03-10', 1, ?) returning id"),
                                    {idPessoa})
                             .toLongLong();
    // One service line of quantity 1 at valor, so the order's only line is worth valor.
    Sql::executa(QStringLiteral("insert into servicos_ordem (idordemservico, idtiposervico, quantidade, valor) values (?, ?, 1, "
                                "cast(cast(? as varchar(20)) as numeric(15,2)))"),
                 {ordem, tipo, valor});
    // The service order's receivable is the contas row with origin kind 2 and the order's id.
    return Sql::valor(QStringLiteral("select id from contas where idtipoorigem=2 and idorigem=?"), {ordem}).toLongLong();
}

// Settles an account with a cash entry (the payment screen's job).
// Settles the account by a payment entry of 15/03/2030, inside a booking as the payment screen does; the
// entry's id.
inline qint64 quita(qint64 idConta) {
    // The entry has kind 1 and origin kind 2, the same origin kind that
    // CenarioPagamento::linhasGravadas reads as payment entries.
    const qint64 idCaixa = Sql::valor(QStringLiteral("insert into caixa (data, idtipo, idtipoorigem, descricao, idusuario) "
                                                     "values (?, 1, 2, 'Pagamentos de contas', 0) returning id"),
                                      {QDate(2030, 3, 15)})
                               .toLongLong();
    // ALTINTERNO is set to 1 only around the update that links the account to the entry. It is
    // reset to 0 right after, so later statements on the connection run without it.
    Sql::executa(QStringLiteral("execute procedure setavariavel('ALTINTERNO', 1)"));
    Sql::executa(QStringLiteral("update contas set idcaixa=? where id=?"), {idCaixa, idConta});
    Sql::executa(QStringLiteral("execute procedure setavariavel('ALTINTERNO', 0)"));
    return idCaixa;
}

inline qint64 itemPlano(const QString& codigo, const QString& descricao = QStringLiteral("Item")) {
    return Sql::valor(QStringLiteral("insert into plano_contas (codigo, descricao) values (?, ?) returning id"), {codigo, descricao})
        .toLongLong();
}

} // namespace Fixtura
