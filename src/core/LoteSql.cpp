#include "LoteSql.h"

#include <QSqlError>
#include <utility>

LoteSql::LoteSql(QString sql, int tamanho, const QSqlDatabase& db)
    : sql_(std::move(sql)), tamanho_(std::max(1, tamanho)), db_(db) {}

LoteSql::~LoteSql() {
    if (t_ && feitos_ >= tamanho_) {
        try {
            confirma();
        } catch (const Erro&) {
            // A destructor cannot raise: the batch is rolled back like a partial one.
        }
    }
}

bool LoteSql::tenta(const QVariantList& binds) {
    // The batch is committed before the next run, not after the last, so that the caller can still read
    // the rows of the run that filled it.
    if (t_ && feitos_ >= tamanho_)
        confirma();
    if (!t_) {
        t_.emplace(db_);
        q_.emplace(Sql::consulta(db_));
        if (!q_->prepare(sql_))
            throw ErroBanco(q_->lastError().text(), sql_);
    }
    q_->finish();
    for (const QVariant& v : binds)
        q_->addBindValue(v);
    ++feitos_;
    if (q_->exec()) {
        erro_.clear();
        return true;
    }
    erro_ = q_->lastError().text();
    return false;
}

QSqlQuery& LoteSql::executa(const QVariantList& binds) {
    if (!tenta(binds))
        throw ErroBanco(erro_, sql_);
    return *q_;
}

void LoteSql::confirma() {
    if (!t_)
        return;
    q_.reset();
    t_->confirma();
    t_.reset();
    feitos_ = 0;
}
