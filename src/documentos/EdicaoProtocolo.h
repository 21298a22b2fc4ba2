#pragma once

#include <QSqlDatabase>
#include <memory>

class Transacao;

// One opening of the protocol editor as one unit of work on the program's connection: everything saved
// while it is open (the protocol, its documents, their audit rows, people and types registered from the
// editor) runs inside it, since a Transacao opened meanwhile is a savepoint of this one. Only `confirma`
// keeps it; `descarta`, or the object going away, undoes all of it.
class EdicaoProtocolo {
public:
    EdicaoProtocolo();
    ~EdicaoProtocolo();
    EdicaoProtocolo(const EdicaoProtocolo&) = delete;
    EdicaoProtocolo& operator=(const EdicaoProtocolo&) = delete;

    void inicia(const QSqlDatabase& db = QSqlDatabase());
    bool aberta() const { return transacao_ != nullptr; }
    // Commits everything; raises ErroBanco (and rolls back) when the database refuses.
    void confirma();
    void descarta();

private:
    std::unique_ptr<Transacao> transacao_;
};
