#pragma once

// A small office for the dashboard's tests: associates, fees in every state, cash and accounts due.

#include "Sql.h"

#include <QDate>
#include <QList>
#include <QString>
#include <utility>

namespace FixturaPainel {

inline const QDate kHoje(2030, 3, 15);

inline qint64 pessoa(const QString& nome, bool associado, int status, const QDate& associacao) {
    return Sql::valor(QStringLiteral("insert into pessoas (nome, associado, status, dataassociacao) values (?, ?, ?, ?) "
                                     "returning id"),
                      {nome, associado ? QStringLiteral("True") : QStringLiteral("False"), status, associacao})
        .toLongLong();
}

inline qint64 mensalidade(qint64 idPessoa, const QDate& referencia, const QDate& vencimento, const QString& valor) {
    const qint64 id = Sql::valor(QStringLiteral("insert into mensalidades (idpessoa, referencia, vencimento, valorpadrao, valor) "
                                                "values (?, ?, ?, cast(? as numeric(15,2)), cast(? as numeric(15,2))) returning id"),
                                 {idPessoa, referencia, vencimento, valor, valor})
                         .toLongLong();
    return Sql::valor(QStringLiteral("select id from contas where idtipoorigem=1 and idorigem=?"), {id}).toLongLong();
}

// A cash entry of the day with its values ({kind, value}); `idtipo` 1 in, 2 out; origin 0 is an opening.
inline qint64 lancamento(const QDate& dia, int idtipo, const QList<std::pair<int, QString>>& valores, int origem = 1) {
    const qint64 id = Sql::valor(QStringLiteral("insert into caixa (data, idtipo, idtipoorigem, descricao, idusuario) "
                                                "values (?, ?, ?, 'teste', 0) returning id"),
                                 {dia, idtipo, origem})
                          .toLongLong();
    for (const auto& [tipo, valor] : valores)
        Sql::executa(QStringLiteral("insert into valor_caixa (idcaixa, idtipopagamento, valor) values (?, ?, cast(? as numeric(15,2)))"),
                     {id, tipo, valor});
    return id;
}

// Pays the receivable with a cash entry of the day, as the payment screen does.
inline qint64 paga(qint64 idConta, const QDate& dia, int tipo) {
    const QString valor = Sql::valor(QStringLiteral("select total from contas where id=?"), {idConta}).toString();
    const qint64 id = lancamento(dia, 1, {{tipo, valor}}, 2);
    Sql::executa(QStringLiteral("execute procedure setavariavel('ALTINTERNO', 1)"));
    Sql::executa(QStringLiteral("update contas set idcaixa=? where id=?"), {id, idConta});
    Sql::executa(QStringLiteral("execute procedure setavariavel('ALTINTERNO', 0)"));
    return id;
}

// Undoes a payment as the reversal does: the receivable reopens and the entry goes.
inline void estorna(qint64 idCaixa) {
    Sql::executa(QStringLiteral("execute procedure setavariavel('ALTINTERNO', 1)"));
    Sql::executa(QStringLiteral("update contas set idcaixa=0 where idcaixa=?"), {idCaixa});
    Sql::executa(QStringLiteral("execute procedure setavariavel('ALTINTERNO', 0)"));
    Sql::executa(QStringLiteral("delete from caixa where id=?"), {idCaixa});
}

struct Fixtura {
    qint64 pagamentoC = 0;
};

// Associates A, B, E active, C inactive, F excluded, D no associate. Fees of January to March 2030
// (today 15/03/2030): A's paid on time, paid late and overdue; B's overdue and open; C's paid and then
// reversed (open again); E's of December 2029 overdue, outside the period.
inline Fixtura criaFixtura() {
    Fixtura f;
    const qint64 a = pessoa(QStringLiteral("A"), true, 1, QDate(2030, 1, 10));
    const qint64 b = pessoa(QStringLiteral("B"), true, 1, QDate(2030, 2, 5));
    const qint64 c = pessoa(QStringLiteral("C"), true, 9, QDate(2029, 6, 1));
    pessoa(QStringLiteral("D"), false, 1, QDate(2030, 1, 20));
    const qint64 e = pessoa(QStringLiteral("E"), true, 1, QDate(2030, 2, 20));
    pessoa(QStringLiteral("F"), true, 0, QDate(2030, 1, 15));

    lancamento(QDate(2029, 12, 31), 1, {{1, QStringLiteral("7.00")}});
    lancamento(QDate(2030, 1, 2), 1, {{1, QStringLiteral("999.00")}}, 0);
    paga(mensalidade(a, QDate(2030, 1, 1), QDate(2030, 1, 10), QStringLiteral("50.00")), QDate(2030, 1, 10), 1);
    paga(mensalidade(a, QDate(2030, 2, 1), QDate(2030, 2, 10), QStringLiteral("50.00")), QDate(2030, 2, 20), 5);
    mensalidade(a, QDate(2030, 3, 1), QDate(2030, 3, 10), QStringLiteral("50.00"));
    mensalidade(b, QDate(2030, 2, 1), QDate(2030, 2, 10), QStringLiteral("30.25"));
    mensalidade(b, QDate(2030, 3, 1), QDate(2030, 3, 20), QStringLiteral("30.25"));
    f.pagamentoC = paga(mensalidade(c, QDate(2030, 3, 1), QDate(2030, 3, 25), QStringLiteral("10.10")), QDate(2030, 3, 1), 1);
    mensalidade(e, QDate(2029, 12, 1), QDate(2029, 12, 10), QStringLiteral("20.00"));
    lancamento(QDate(2030, 3, 5), 2, {{1, QStringLiteral("20.00")}});
    lancamento(QDate(2030, 3, 5), 1, {{1, QStringLiteral("100.00")}, {0, QStringLiteral("5.00")}});
    Sql::executa(QStringLiteral("insert into contas (data, vencimento, valor, idtipo, idtipoorigem, descricao) "
                                "values (?, ?, 123.45, 2, 0, 'fornecedor')"),
                 {QDate(2030, 3, 1), QDate(2030, 4, 1)});
    Sql::executa(QStringLiteral("insert into contas (data, vencimento, valor, idtipo, idtipoorigem, descricao) "
                                "values (?, ?, 5, 2, 0, 'depois')"),
                 {QDate(2030, 3, 1), QDate(2030, 4, 20)});
    return f;
}

} // namespace FixturaPainel
