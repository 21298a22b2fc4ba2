/*
 * Builds service-order fixtures on top of Cenario::insere: people, a nature, service types, orders
 * and their service lines, plus two readers for what the database derived from them. Flags are
 * bound as the strings "True" and "False". tipo reuses the plan account with code 01.09 if one
 * exists, so several types in one database share a single credit account. ordem links the first
 * tipo_natureza row, so natureza must be inserted before any order. contas and total read the
 * order's receivables and total back in a form the tests can compare as text.
 */
#pragma once

#include "Cenario.h"
#include "Dinheiro.h"
#include "Sql.h"

#include <QDate>
#include <QString>

// Small fixtures of the service orders: people, a nature, service types and orders, written straight
// into the database.
namespace CenarioOrdem {

inline qint64 pessoa(const QString& nome, bool associado) {
    return Cenario::insere(QStringLiteral("insert into pessoas (nome, associado, status) values (?, ?, 1)"),
                           {nome, associado ? QStringLiteral("True") : QStringLiteral("False")});
}

inline qint64 natureza() {
    return Cenario::insere(QStringLiteral("insert into tipo_natureza (descricao) values ('Remessa')"));
}

// Prices are SQL decimal strings; defaults give an associate 50.00, a non-associate 60.00 and no
// cost.
struct Tipo {
    int codigo = 1;
    QString descricao;
    QString associado = QStringLiteral("50.00");
    QString naoAssociado = QStringLiteral("60.00");
    QString custo = QStringLiteral("0.00");
    bool integral = false;
    bool exigeCodigo = false;
};

inline qint64 tipo(const Tipo& t) {
    // Turns a flag into the "True"/"False" text that is bound for the boolean columns.
    static const auto verdade = [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); };
    const qint64 credito = Sql::valor(QStringLiteral("select first 1 id from plano_contas where codigo='01.09'")).toLongLong();
    // An id that is not positive counts as no account found, and the 01.09 "Serviços" account is
    // created.
    const qint64 plano = credito > 0 ? credito : Cenario::plano(QStringLiteral("01.09"), QStringLiteral("Serviços"));
    return Cenario::insere(QStringLiteral("insert into tipo_servico (codigo, descricao, valorassociado, valornaoassociado, "
                                          "valorcusto, custointegral, exigecodigo, idplanocontascredito) values (?, ?, ?, ?, ?, "
                                          "?, ?, ?)"),
                           {t.codigo, t.descricao, t.associado, t.naoAssociado, t.custo, verdade(t.integral),
                            verdade(t.exigeCodigo), plano});
}

// An open order; the sender pays unless `pagador` says otherwise.
struct Ordem {
    int codigo = 1;
    qint64 prestador = 0;
    qint64 tomador = 0;
    qint64 requerente = 0;
    // 1 is the sender; the tests use 0 for the requester and 2 for the recipient.
    int pagador = 1;
    // Same day as the tests' kDia, which the paid-order message shows as "15/03/2030".
    QDate data = QDate(2030, 3, 15);
};

inline qint64 ordem(const Ordem& o) {
    // The nature is taken by subselect from whichever tipo_natureza row comes first, so that table
    // needs at least one row.
    return Cenario::insere(QStringLiteral("insert into ordens_servico (codigo, data, idtipopagador, idtiponatureza, idprestador, "
                                          "idtomador, idrequerente) values (?, ?, ?, (select first 1 id from tipo_natureza), "
                                          "?, ?, ?)"),
                           {o.codigo, o.data, o.pagador, o.prestador, o.tomador, o.requerente});
}

inline qint64 servico(qint64 idOrdem, qint64 idTipo, const QString& quantidade, const QString& valor) {
    return Cenario::insere(QStringLiteral("insert into servicos_ordem (idordemservico, idtiposervico, quantidade, valor) "
                                          "values (?, ?, ?, ?)"),
                           {idOrdem, idTipo, quantidade, valor});
}

// The order's receivables as "person:value" (one expected).
inline QStringList contas(qint64 idOrdem) {
    // Each row reads "idpessoa:valor/idtipo", with the value normalised through Dinheiro, e.g.
    // "12:100.00/1", in id order; only receivables whose origin type is 2 (service order) and
    // whose origin is this order are listed.
    QSqlQuery q = Sql::executa(QStringLiteral("select idpessoa, valor, idtipo from contas where idtipoorigem=2 and idorigem=? "
                                              "order by id"),
                               {idOrdem});
    QStringList r;
    while (q.next())
        r << q.value(0).toString() + QLatin1Char(':') + Dinheiro::deValor(q.value(1)).sql() + QLatin1Char('/')
                 + q.value(2).toString();
    return r;
}

inline QString total(qint64 idOrdem) {
    // After an order is deleted the tests expect "0.00" here, so a missing row reads as zero.
    return Dinheiro::deValor(Sql::valor(QStringLiteral("select valor from ordens_servico where id=?"), {idOrdem})).sql();
}

} // namespace CenarioOrdem
