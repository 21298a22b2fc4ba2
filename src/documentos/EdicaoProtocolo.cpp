/*
 * Holds the editor's outer Transacao in transacao_ and ends it by commit or by release.
 */
#include "EdicaoProtocolo.h"

#include "Sql.h"

EdicaoProtocolo::EdicaoProtocolo() = default;

EdicaoProtocolo::~EdicaoProtocolo() = default;

void EdicaoProtocolo::inicia(const QSqlDatabase& db) {
    descarta();
    // inicia drops any earlier unit first; an invalid db falls back to Sql::banco().
    transacao_ = std::make_unique<Transacao>(db.isValid() ? db : Sql::banco());
}

void EdicaoProtocolo::confirma() {
    if (!transacao_)
        return;
    // Moved out first, so aberta() is false even when the commit throws.
    std::unique_ptr<Transacao> t = std::move(transacao_);
    t->confirma();
}

void EdicaoProtocolo::descarta() {
    transacao_.reset();
}
