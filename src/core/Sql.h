#pragma once

#include "Erro.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <QVariantList>

// Running statements on the program's connection. Every value that a user typed or a file supplied
// goes in `binds`; only the program's own identifiers and integer ids read from the database are ever
// part of the SQL text. Failures raise ErroBanco with the database's message.
namespace Sql {

QSqlDatabase banco();

// A query on the program's connection that reads NUMERIC columns as exact decimal text.
QSqlQuery consulta(const QSqlDatabase& db = banco());

QSqlQuery executa(const QString& sql, const QVariantList& binds = {}, const QSqlDatabase& db = banco());
// First column of the first row; an invalid QVariant when there is no row.
QVariant valor(const QString& sql, const QVariantList& binds = {}, const QSqlDatabase& db = banco());
bool existe(const QString& sql, const QVariantList& binds = {}, const QSqlDatabase& db = banco());

// A text value as read from a query: text blobs arrive as UTF-8 bytes, everything else as it is.
QString texto(const QVariant& v);

// Table and column names come from the program's constants; this refuses anything else, so a name
// can never carry SQL.
QString identificador(const QString& nome);

// A table or column name read from the database's catalogue, written so that SQL names that object and
// nothing else: an ordinary upper-case name as it is, any other (lower case, blanks, quotes, reserved
// words) between double quotes with its own double quotes doubled. Trailing blanks of catalogue
// columns are dropped; an empty name is refused.
QString nomeSql(const QString& nome);

} // namespace Sql

// One database transaction on a connection: rolled back unless committed. A Transacao opened while
// another is active on the same connection is a savepoint inside it: its confirma() keeps its work
// for the outer one to commit or roll back, and leaving it unconfirmed undoes only its own work. So a
// save that runs in its own transaction can also run inside an editor's larger unit of work.
class Transacao {
public:
    explicit Transacao(const QSqlDatabase& db = Sql::banco());
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;
    void confirma();
    bool interna() const { return nivel_ > 0; }

private:
    QSqlDatabase db_;
    bool ativa_ = false;
    int nivel_ = 0; // 0 for the real transaction, n for the n-th savepoint inside it
};
