/*
 * Reaches past Qt's Firebird driver to the native statement handle and asks the Firebird client
 * library to describe a prepared statement's parameters or result columns. `descreve` holds the
 * shared steps: take the handle, describe into an XSQLDA sized for 20 entries, and describe again
 * into an exact-sized one when the statement has more. Client errors become ErroBanco carrying
 * every message of the status vector.
 */
#include "DescricaoComando.h"

#include "Erro.h"

#include <QSqlResult>
#include <QVariant>

#include <ibase.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace DescricaoComando {

namespace {

// The area comes from calloc, so it is released with free.
struct Libera {
    void operator()(XSQLDA* d) const { std::free(d); }
};
using Area = std::unique_ptr<XSQLDA, Libera>;

Area area(short n) {
    // Zeroed and sized for at least one entry; `sqln` records how many entries it holds.
    Area d(static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(std::max<short>(n, 1)))));
    if (!d)
        throw std::bad_alloc();
    d->version = SQLDA_VERSION1;
    d->sqln = std::max<short>(n, 1);
    return d;
}

isc_stmt_handle comando(const QSqlQuery& q) {
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    // The handle is taken only when its type is exactly the size of a Firebird statement handle;
    // anything else, such as another driver's handle, is refused.
    if (!h.isValid() || h.metaType().sizeOf() != static_cast<qsizetype>(sizeof(isc_stmt_handle)))
        throw Erro(QStringLiteral("O comando não foi preparado por uma conexão Firebird."));
    isc_stmt_handle stmt = 0;
    std::memcpy(&stmt, h.constData(), sizeof stmt);
    if (!stmt)
        throw Erro(QStringLiteral("O comando não foi preparado."));
    return stmt;
}

[[noreturn]] void falha(const ISC_STATUS* status) {
    QStringList partes;
    const ISC_STATUS* v = status;
    char buf[1024];
    // Each call moves `v` to the next message of the status vector, so each message becomes one
    // line.
    while (fb_interpret(buf, sizeof buf, &v) > 0)
        partes << QString::fromUtf8(buf);
    throw ErroBanco(partes.join(QLatin1Char('\n')));
}

template <typename F>
Area descreve(const QSqlQuery& q, F chamada) {
    isc_stmt_handle stmt = comando(q);
    ISC_STATUS_ARRAY status{};
    Area d = area(20);
    if (chamada(status, &stmt, d.get()))
        falha(status);
    // `sqld` reports the real count even when it exceeds `sqln`. Example: 25 parameters overflow
    // the first area of 20, so a second describe fills an area of 25.
    if (d->sqld > d->sqln) {
        d = area(d->sqld);
        if (chamada(status, &stmt, d.get()))
            falha(status);
    }
    return d;
}

} // namespace

QList<TipoParametro> parametros(const QSqlQuery& q) {
    const Area d = descreve(q, [](ISC_STATUS* s, isc_stmt_handle* h, XSQLDA* a) {
        return isc_dsql_describe_bind(s, h, SQLDA_VERSION1, a);
    });
    QList<TipoParametro> r;
    for (short i = 0; i < d->sqld; ++i) {
        const XSQLVAR& v = d->sqlvar[i];
        // The low bit of `sqltype` marks a nullable entry; it becomes `anulavel` and is cleared
        // from `tipo`.
        r << TipoParametro{static_cast<short>(v.sqltype & ~1), v.sqlscale, v.sqlsubtype, (v.sqltype & 1) != 0};
    }
    return r;
}

QStringList colunas(const QSqlQuery& q) {
    const Area d = descreve(q, [](ISC_STATUS* s, isc_stmt_handle* h, XSQLDA* a) {
        return isc_dsql_describe(s, h, SQLDA_VERSION1, a);
    });
    QStringList r;
    for (short i = 0; i < d->sqld; ++i)
        r << QString::fromUtf8(d->sqlvar[i].aliasname, d->sqlvar[i].aliasname_length).trimmed();
    return r;
}

bool ehTexto(const TipoParametro& t) {
    return t.tipo == SQL_TEXT || t.tipo == SQL_VARYING || (t.tipo == SQL_BLOB && t.subtipo == 1);
}

bool ehNumero(const TipoParametro& t) {
    return t.tipo == SQL_SHORT || t.tipo == SQL_LONG || t.tipo == SQL_INT64 || t.tipo == SQL_FLOAT
           || t.tipo == SQL_DOUBLE || t.tipo == SQL_D_FLOAT;
}

} // namespace DescricaoComando
