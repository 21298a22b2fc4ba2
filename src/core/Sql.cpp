/*
 * Runs statements on the program's connection and builds SQL names from constants or catalogue
 * text. executa is the common path, and valor and existe read its first row. Transacao nests by
 * keeping a depth count as a property of the connection's driver. The outermost object starts the
 * real transaction, and inner ones take savepoints named by their depth, so they must end in the
 * reverse order they began.
 */
#include "Sql.h"

#include "TDM.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>

namespace Sql {

QSqlDatabase banco() {
    // Returns whatever connection TDM currently holds, and each default argument calls this again.
    return TDM::atual().banco();
}

QSqlQuery consulta(const QSqlDatabase& db) {
    QSqlQuery q(db);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    return q;
}

QSqlQuery executa(const QString& sql, const QVariantList& binds, const QSqlDatabase& db) {
    if (!db.isOpen())
        throw ErroBanco(QStringLiteral("Não há conexão com o banco de dados."), sql);
    QSqlQuery q = consulta(db);
    bool ok;
    // Without binds the text runs as it is. With binds it is prepared, and the values are bound by
    // position, in list order, to its placeholders.
    if (binds.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant& v : binds)
                q.addBindValue(v);
            ok = q.exec();
        }
    }
    if (!ok)
        throw ErroBanco(q.lastError().text(), sql);
    return q;
}

QVariant valor(const QString& sql, const QVariantList& binds, const QSqlDatabase& db) {
    QSqlQuery q = executa(sql, binds, db);
    // An INSERT … RETURNING keeps its transaction open until the query is gone, which is on return.
    return q.next() ? q.value(0) : QVariant();
}

bool existe(const QString& sql, const QVariantList& binds, const QSqlDatabase& db) {
    QSqlQuery q = executa(sql, binds, db);
    return q.next();
}

QString texto(const QVariant& v) {
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

QString identificador(const QString& nome) {
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    // Accepts letters, digits, underscore and "$", not starting with a digit: "PESSOA_ID" passes
    // and "X;DROP" throws. Lower case is allowed, and the name is returned unchanged.
    if (!valido.match(nome).hasMatch())
        throw Erro(QStringLiteral("Nome de tabela ou coluna inválido: ") + nome);
    return nome;
}

QString nomeSql(const QString& nome) {
    // Words that Firebird 3 reserves: an upper-case table or column with one of these names exists only
    // because it was created quoted, so it must be written quoted.
    static const QSet<QString> reservadas = [] {
        const char* const lista[] = {
            "ADD", "ADMIN", "ALL", "ALTER", "AND", "ANY", "AS", "AT", "AVG", "BEGIN", "BETWEEN", "BIGINT",
            "BIT_LENGTH", "BLOB", "BOOLEAN", "BOTH", "BY", "CASE", "CAST", "CHAR", "CHAR_LENGTH", "CHARACTER",
            "CHARACTER_LENGTH", "CHECK", "CLOSE", "COLLATE", "COLUMN", "COMMIT", "CONNECT", "CONSTRAINT", "CORR",
            "COUNT", "COVAR_POP", "COVAR_SAMP", "CREATE", "CROSS", "CURRENT", "CURRENT_CONNECTION",
            "CURRENT_DATE", "CURRENT_ROLE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "CURRENT_TRANSACTION",
            "CURRENT_USER", "CURSOR", "DATE", "DAY", "DEC", "DECIMAL", "DECLARE", "DEFAULT", "DELETE",
            "DELETING", "DETERMINISTIC", "DISCONNECT", "DISTINCT", "DOUBLE", "DROP", "ELSE", "END", "ESCAPE",
            "EXECUTE", "EXISTS", "EXTERNAL", "EXTRACT", "FALSE", "FETCH", "FILTER", "FLOAT", "FOR", "FOREIGN",
            "FROM", "FULL", "FUNCTION", "GDSCODE", "GLOBAL", "GRANT", "GROUP", "HAVING", "HOUR", "IN", "INDEX",
            "INNER", "INSENSITIVE", "INSERT", "INSERTING", "INT", "INTEGER", "INTO", "IS", "JOIN", "LEADING",
            "LEFT", "LIKE", "LONG", "LOWER", "MAX", "MAXIMUM_SEGMENT", "MERGE", "MIN", "MINUTE", "MONTH",
            "NATIONAL", "NATURAL", "NCHAR", "NO", "NOT", "NULL", "NUMERIC", "OCTET_LENGTH", "OF", "OFFSET",
            "ON", "ONLY", "OPEN", "OR", "ORDER", "OUTER", "OVER", "PARAMETER", "PLAN", "POSITION",
            "POST_EVENT", "PRECISION", "PRIMARY", "PROCEDURE", "RDB$DB_KEY", "RDB$RECORD_VERSION", "REAL",
            "RECORD_VERSION", "RECREATE", "RECURSIVE", "REFERENCES", "RELEASE", "RETURNING_VALUES", "RETURNS",
            "REVOKE", "RIGHT", "ROLLBACK", "ROW", "ROW_COUNT", "ROWS", "SAVEPOINT", "SCROLL", "SECOND",
            "SELECT", "SENSITIVE", "SET", "SIMILAR", "SMALLINT", "SOME", "SQLCODE", "SQLSTATE", "START",
            "STDDEV_POP", "STDDEV_SAMP", "SUM", "TABLE", "THEN", "TIME", "TIMESTAMP", "TO", "TRAILING",
            "TRIGGER", "TRIM", "TRUE", "UNION", "UNIQUE", "UNKNOWN", "UPDATE", "UPDATING", "UPPER", "USER",
            "USING", "VALUE", "VALUES", "VAR_POP", "VAR_SAMP", "VARCHAR", "VARIABLE", "VARYING", "VIEW",
            "WHEN", "WHERE", "WHILE", "WITH", "YEAR"};
        QSet<QString> s;
        for (const char* p : lista)
            s.insert(QLatin1String(p));
        return s;
    }();
    static const QRegularExpression comum(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    QString n = nome;
    // Only trailing blanks are removed; a leading blank stays and makes the name quoted.
    while (n.endsWith(QLatin1Char(' ')))
        n.chop(1);
    if (n.isEmpty())
        throw Erro(QStringLiteral("Nome de tabela ou coluna em branco."));
    // Examples: "CLIENTE" stays bare, "Cliente" and "USER" become quoted, and A"B becomes "A""B".
    if (comum.match(n).hasMatch() && !reservadas.contains(n))
        return n;
    return QLatin1Char('"') + n.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace Sql

namespace {

// How deep the open Transacao objects of a connection go, kept on its driver so that every copy of
// the connection's handle sees the same count and no global is needed.
const char* const kNivel = "colmeia_nivel_transacao";

int nivelAberto(const QSqlDatabase& db) { return db.driver()->property(kNivel).toInt(); }
void defineNivel(const QSqlDatabase& db, int n) { db.driver()->setProperty(kNivel, n); }

// Level 1 gives COLMEIA_SP1, so each depth has its own savepoint name.
QString pontoSalvamento(int nivel) { return QStringLiteral("COLMEIA_SP%1").arg(nivel); }

void executaPonto(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw ErroBanco(q.lastError().text());
}

} // namespace

Transacao::Transacao(const QSqlDatabase& db) : db_(db) {
    // Example: an outer Transacao sees 0, begins the transaction and sets 1; one inside it sees 1,
    // issues SAVEPOINT COLMEIA_SP1 and sets 2.
    nivel_ = nivelAberto(db_);
    if (nivel_ == 0) {
        if (!db_.transaction())
            throw ErroBanco(db_.lastError().text());
    } else {
        executaPonto(db_, QStringLiteral("SAVEPOINT ") + pontoSalvamento(nivel_));
    }
    // The count rises only after the start has succeeded, so a throw above leaves the count as it
    // was.
    defineNivel(db_, nivel_ + 1);
    ativa_ = true;
}

Transacao::~Transacao() {
    if (!ativa_)
        return;
    // Puts the count back to this object's own level before undoing, as confirma does.
    defineNivel(db_, nivel_);
    if (nivel_ == 0) {
        db_.rollback();
        return;
    }
    // Errors are swallowed because a destructor must not throw.
    try {
        executaPonto(db_, QStringLiteral("ROLLBACK TO SAVEPOINT ") + pontoSalvamento(nivel_));
        executaPonto(db_, QStringLiteral("RELEASE SAVEPOINT ") + pontoSalvamento(nivel_));
    } catch (const ErroBanco&) {
        // The outer transaction is then in doubt; it rolls back when it ends without confirma().
    }
}

void Transacao::confirma() {
    if (!ativa_)
        return;
    // The object is marked inactive first, so the destructor does nothing afterwards even if the
    // release or commit below throws.
    ativa_ = false;
    defineNivel(db_, nivel_);
    if (nivel_ > 0) {
        executaPonto(db_, QStringLiteral("RELEASE SAVEPOINT ") + pontoSalvamento(nivel_));
        return;
    }
    if (!db_.commit()) {
        // The commit's message is saved before the rollback can replace lastError.
        const QString erro = db_.lastError().text();
        db_.rollback();
        throw ErroBanco(erro);
    }
}
