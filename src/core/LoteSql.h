#pragma once

#include "Sql.h"

#include <optional>

// One prepared statement run once per item of a long run, committing every `tamanho` runs: a run that
// stops keeps what it did, without paying a commit for each item. When the object goes away without
// `confirma()` (a failure, a cancelled run), a full batch is still committed and a partial one rolled back.
class LoteSql {
public:
    explicit LoteSql(QString sql, int tamanho = 500, const QSqlDatabase& db = Sql::banco());
    ~LoteSql();
    LoteSql(const LoteSql&) = delete;
    LoteSql& operator=(const LoteSql&) = delete;

    // Runs the statement with `binds`; its rows, if any, are read from the query returned until the
    // next run. Raises ErroBanco when it fails.
    QSqlQuery& executa(const QVariantList& binds);
    // Same, but a failure returns false and leaves the open batch as it was (`erro()` tells why).
    bool tenta(const QVariantList& binds);
    QString erro() const { return erro_; }

    // Commits the open batch.
    void confirma();

private:
    QString sql_;
    int tamanho_;
    QSqlDatabase db_;
    std::optional<Transacao> t_;
    std::optional<QSqlQuery> q_;   // after the transaction: it goes first
    int feitos_ = 0;
    QString erro_;
};
