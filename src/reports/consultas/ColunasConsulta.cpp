/*
 * Reads the column descriptions of SQL statements by preparing them, never running them, through
 * the Firebird client API on the attachment that an open Qt connection already holds. anexo takes
 * the native handle out of the Qt driver, Preparo opens a transaction and a statement on it,
 * descreve prepares each text into an XSQLDA, and descritas turns each XSQLVAR into a
 * ColunaConsulta. Every public function ends in daConsultas, which prepares all its statements on
 * one Preparo and returns one list per statement, in the order given. A client error becomes an
 * ErroBanco that carries the server's message text.
 */
#include "ColunasConsulta.h"

#include "Erro.h"
#include "Sql.h"

#include <QSqlDriver>
#include <QVariant>

#include <ibase.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Gathers every message of a status vector: fb_interpret moves v past each message it formats and
// returns 0 once none is left, so the messages come out in order, one per line.
QString textoStatus(const ISC_STATUS* status) {
    QStringList partes;
    const ISC_STATUS* v = status;
    char buf[1024];
    while (fb_interpret(buf, sizeof buf, &v) > 0)
        partes << QString::fromUtf8(buf);
    return partes.join(QLatin1Char('\n'));
}

isc_db_handle anexo(const QSqlDatabase& db) {
    if (!db.isOpen())
        throw ErroBanco(QStringLiteral("Não há conexão com o banco de dados."));
    const QVariant h = db.driver()->handle();
    // The driver gives the native handle inside a QVariant. Its size must equal isc_db_handle's
    // before its bytes are copied; any other size means another driver, so the connection is
    // refused as not Firebird.
    if (!h.isValid() || h.metaType().sizeOf() != static_cast<qsizetype>(sizeof(isc_db_handle)))
        throw Erro(QStringLiteral("A conexão não é de um banco Firebird."));
    isc_db_handle handle = 0;
    std::memcpy(&handle, h.constData(), sizeof handle);
    // A zero handle means the driver has no attachment, so it is reported the same way as a closed
    // connection.
    if (!handle)
        throw ErroBanco(QStringLiteral("Não há conexão com o banco de dados."));
    return handle;
}

struct LiberaDescricao {
    void operator()(XSQLDA* d) const { std::free(d); }
};
using Descricao = std::unique_ptr<XSQLDA, LiberaDescricao>;

// A zeroed descriptor with room for `colunas` XSQLVAR entries; sqln tells the server how many it
// may fill. It is allocated with calloc, so LiberaDescricao releases it with free.
Descricao novaDescricao(short colunas) {
    Descricao d(static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(colunas))));
    if (!d)
        throw std::bad_alloc();
    d->version = SQLDA_VERSION1;
    d->sqln = colunas;
    return d;
}

// A statement prepared in a transaction of its own on the attachment Qt holds; both go away with it.
// The transaction is rolled back: preparing changes nothing, and nothing of it should stay.
class Preparo {
public:
    explicit Preparo(isc_db_handle db) : db_(db) {
        if (isc_start_transaction(status_, &tr_, 1, &db_, 0, nullptr))
            falha({});
        if (isc_dsql_allocate_statement(status_, &db_, &stmt_))
            falha({});
    }
    ~Preparo() {
        // A status array of its own, so that cleanup neither throws nor overwrites status_. The
        // statement is dropped before its transaction is rolled back.
        ISC_STATUS_ARRAY s;
        if (stmt_)
            isc_dsql_free_statement(s, &stmt_, DSQL_drop);
        if (tr_)
            isc_rollback_transaction(s, &tr_);
    }
    Preparo(const Preparo&) = delete;
    Preparo& operator=(const Preparo&) = delete;

    Descricao descreve(const QString& sql) {
        const QByteArray texto = sql.toUtf8();
        // Twenty entries are guessed first. A query of 35 columns comes back with sqld 35 and sqln
        // 20, so a descriptor of 35 is allocated and describe fills all of them.
        Descricao d = novaDescricao(20);
        if (isc_dsql_prepare(status_, &tr_, &stmt_, 0, texto.constData(), SQL_DIALECT_V6, d.get()))
            falha(sql);
        if (d->sqld > d->sqln) {
            d = novaDescricao(d->sqld);
            if (isc_dsql_describe(status_, &stmt_, SQLDA_VERSION1, d.get()))
                falha(sql);
        }
        return d;
    }

private:
    [[noreturn]] void falha(const QString& sql) { throw ErroBanco(textoStatus(status_), sql); }

    ISC_STATUS_ARRAY status_{};
    isc_db_handle db_;
    isc_tr_handle tr_ = 0;
    isc_stmt_handle stmt_ = 0;
};

QString nome(const char* texto, short tamanho) {
    return QString::fromUtf8(texto, tamanho);
}

QList<ColunaConsulta> descritas(const XSQLDA* d) {
    QList<ColunaConsulta> colunas;
    for (short i = 0; i < d->sqld; ++i) {
        const XSQLVAR& v = d->sqlvar[i];
        ColunaConsulta c;
        c.nome = nome(v.aliasname, v.aliasname_length);
        c.tabela = nome(v.relname, v.relname_length);
        c.campo = nome(v.sqlname, v.sqlname_length);
        // The low bit of sqltype marks a nullable column. SQL_VARYING + 1 gives tipo SQL_VARYING
        // and anulavel true.
        c.tipo = v.sqltype & ~1;
        c.anulavel = v.sqltype & 1;
        c.tamanho = v.sqllen;
        if (c.tipo == SQL_TEXT || c.tipo == SQL_VARYING) {
            // Text columns carry their character set in the sub-type (collation in the high byte).
            c.charset = v.sqlsubtype & 0xFF;
        } else if (c.tipo == SQL_BLOB) {
            c.subtipo = v.sqlsubtype;
            // A text blob carries its character set where numbers carry their scale.
            c.charset = c.subtipo == 1 ? v.sqlscale & 0xFF : 0;
        } else {
            c.subtipo = v.sqlsubtype;
            c.escala = v.sqlscale;
        }
        colunas << c;
    }
    return colunas;
}

} // namespace

QList<QList<ColunaConsulta>> ColunasConsulta::daConsultas(const QStringList& sqls, const QSqlDatabase& db) {
    // One transaction for every statement: starting one is a write to the database.
    Preparo preparo(anexo(db));
    QList<QList<ColunaConsulta>> todas;
    for (const QString& sql : sqls)
        todas << descritas(preparo.descreve(sql).get());
    return todas;
}

QList<ColunaConsulta> ColunasConsulta::daConsulta(const QString& sql, const QSqlDatabase& db) {
    // daConsultas returns one list per statement or throws, so value(0) is the list for `sql`.
    return daConsultas({sql}, db).value(0);
}

QList<ColunaConsulta> ColunasConsulta::daConsulta(const QString& sql) {
    return daConsulta(sql, Sql::banco());
}

QList<ColunaConsulta> ColunasConsulta::daTabela(const QString& tabela, const QSqlDatabase& db) {
    // The table name goes through Sql::nomeSql before it is put into the select text; the
    // described columns come in the table's field order.
    return daConsulta(QStringLiteral("select * from ") + Sql::nomeSql(tabela), db);
}

QList<ColunaConsulta> ColunasConsulta::daTabela(const QString& tabela) {
    return daTabela(tabela, Sql::banco());
}

// All tables are described in the one transaction of daConsultas; the lists follow the order of
// `tabelas`.
QList<QList<ColunaConsulta>> ColunasConsulta::daTabelas(const QStringList& tabelas) {
    QStringList sqls;
    for (const QString& t : tabelas)
        sqls << QStringLiteral("select * from ") + Sql::nomeSql(t);
    return daConsultas(sqls, Sql::banco());
}
