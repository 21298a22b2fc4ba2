/*
 * Inserts fixture rows with plain SQL and hands back the new row's id, and runs one insert on two
 * connections at once to test concurrency. Every fixture helper goes through insere, which needs a
 * single insert statement. duasEstacoes gives each thread its own ConexaoExtra on the same
 * database file. It releases both threads together through a barrier once each has opened its
 * transaction, and repeats this for each round.
 */
#pragma once

#include "ConexaoExtra.h"
#include "Sql.h"

#include <QString>
#include <QStringList>
#include <barrier>
#include <functional>
#include <thread>

// Small fixtures of the operations' registers, written straight into the database.
namespace Cenario {

// " returning id" is appended to the text, so `sql` must be one insert without a returning clause
// of its own; the id read back is converted with toLongLong.
inline qint64 insere(const QString& sql, const QVariantList& binds = {}) {
    return Sql::valor(sql + QStringLiteral(" returning id"), binds).toLongLong();
}

inline qint64 item(int codigo, const QString& descricao, const QString& unidade = QStringLiteral("kg"), int status = 1) {
    return insere(QStringLiteral("insert into itens (codigo, descricao, unidade, status) values (?, ?, ?, ?)"),
                  {codigo, descricao, unidade, status});
}

inline qint64 plano(const QString& codigo, const QString& descricao) {
    return insere(QStringLiteral("insert into plano_contas (codigo, descricao) values (?, ?)"), {codigo, descricao});
}

inline qint64 fornecedor(const QString& razao) {
    return insere(QStringLiteral("insert into fornecedores (razao, cnpj) values (?, '11.222.333/0001-81')"), {razao});
}

// Two workstations run `sql` (one row inserted, with `valores` of each) at the same moment, `rodadas`
// times; gives each round's failures (empty when the round's insert worked).
inline QList<QStringList> duasEstacoes(const QString& arquivo, const QString& sql,
                                       const std::function<QVariantList(int rodada, int estacao)>& valores, int rodadas) {
    QList<QStringList> resultado;
    for (int rodada = 0; rodada < rodadas; ++rodada) {
        // A new two-party barrier is built each round, so a station dropped in one round does not
        // change the count for the next.
        std::barrier<> barreira(2);
        QString erros[2];
        auto estacao = [&](int n) {
            ConexaoExtra c(arquivo);
            if (!c.aberta()) {
                erros[n] = QStringLiteral("conexão: ") + c.erro();
                // A station whose connection failed drops out of the barrier, so the other
                // station's arrive_and_wait still returns and the round does not hang.
                barreira.arrive_and_drop();
                return;
            }
            try {
                Transacao t(c.banco());
                // Both transactions are already open before either insert runs, so the two inserts
                // overlap inside uncommitted transactions.
                barreira.arrive_and_wait();
                Sql::executa(sql, valores(rodada, n), c.banco());
                t.confirma();
            } catch (const ErroBanco& e) {
                erros[n] = e.texto();
            }
        };
        std::thread x(estacao, 0), y(estacao, 1);
        x.join();
        y.join();
        // Station 0's text comes first; an empty string means that station's insert was committed.
        resultado << QStringList{erros[0], erros[1]};
    }
    return resultado;
}

} // namespace Cenario
