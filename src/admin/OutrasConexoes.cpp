/*
 * Answers "who else is attached" from the Firebird monitoring tables, through Sql::valor and
 * Sql::executa on the given connection. kOutras is the shared filter: user attachments only,
 * excluding the caller's own. conta checks visibility first and reports -1 when it cannot see
 * everything. lista shows whatever the table returns to this user.
 */
#include "OutrasConexoes.h"

#include "Sql.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace OutrasConexoes {

namespace {
const QString kOutras = QStringLiteral(
    "from mon$attachments where coalesce(mon$system_flag, 0) = 0 and mon$attachment_id <> current_connection");
}

bool confiavel(const QSqlDatabase& db) {
    // Firebird shows every attachment in mon$attachments only to SYSDBA or the database owner;
    // mon$owner is space-padded, hence trim. Any other result, including a null value, counts as
    // not trusted.
    const QVariant v = Sql::valor(QStringLiteral("select iif(current_user = 'SYSDBA' or current_user = trim(mon$owner), 1, 0) "
                                                 "from mon$database"),
                                  {}, db);
    return v.toInt() == 1;
}

int conta(const QSqlDatabase& db) {
    if (!confiavel(db))
        return -1;
    return Sql::valor(QStringLiteral("select count(*) ") + kOutras, {}, db).toInt();
}

QStringList lista(const QSqlDatabase& db) {
    QStringList r;
    // Ordering by attachment id keeps the list stable between calls.
    QSqlQuery q = Sql::executa(QStringLiteral("select mon$remote_process, mon$remote_address ") + kOutras
                                   + QStringLiteral(" order by mon$attachment_id"),
                               {}, db);
    while (q.next()) {
        const QString processo = q.value(0).toString().trimmed();
        const QString endereco = q.value(1).toString().trimmed();
        r << (processo.isEmpty() ? QStringLiteral("?") : QFileInfo(processo).fileName()) + QStringLiteral(" em ")
                 + (endereco.isEmpty() ? QStringLiteral("?") : endereco);
    }
    return r;
}

} // namespace OutrasConexoes
