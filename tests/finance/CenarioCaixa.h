#pragma once

#include "Dinheiro.h"
#include "Sql.h"

#include <QDate>
#include <QList>
#include <utility>

// Small cash fixtures written straight to the tables, as another workstation or an older program would.
namespace CenarioCaixa {

// A movement with its values (kind, amount in cents); returns its id.
inline qint64 lanca(const QDate& dia, int idtipo, int origem, const QList<std::pair<int, qint64>>& valores,
                    const QSqlDatabase& db = Sql::banco()) {
    const qint64 id = Sql::valor(QStringLiteral("insert into caixa (data, idtipo, idtipoorigem, descricao, idusuario) "
                                                "values (?, ?, ?, 'teste', 0) returning id"),
                                 {dia, idtipo, origem}, db)
                          .toLongLong();
    for (const auto& [tipo, centavos] : valores)
        Sql::executa(QStringLiteral("insert into valor_caixa (idcaixa, idtipopagamento, valor) values (?, ?, ?)"),
                     {id, tipo, Dinheiro::deCentavos(centavos).sql()}, db);
    return id;
}

inline qint64 centavos(const QString& sql, const QVariantList& binds = {}) {
    return Dinheiro::deValor(Sql::valor(sql, binds)).centavos();
}

inline int conta(const QString& sql, const QVariantList& binds = {}) { return Sql::valor(sql, binds).toInt(); }

// An account of `centavos` entered by hand; its id.
inline qint64 contaAberta(qint64 valor) {
    return Sql::valor(QStringLiteral("insert into contas (data, vencimento, valor, idtipo, idtipoorigem, descricao) "
                                     "values ('2024-01-01', '2024-02-01', ?, 1, 0, 'conta') returning id"),
                      {Dinheiro::deCentavos(valor).sql()})
        .toLongLong();
}

} // namespace CenarioCaixa
