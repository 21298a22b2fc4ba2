#include "CodigoLivre.h"

#include "Erro.h"

#include <QSqlDriver>
#include <QThread>
#include <QVariant>

#include <ibase.h>

#include <cstring>

namespace {

isc_db_handle anexoDe(const QSqlDatabase& db) {
    const QVariant h = db.isOpen() ? db.driver()->handle() : QVariant();
    isc_db_handle anexo = 0;
    if (h.isValid() && h.metaType().sizeOf() == static_cast<qsizetype>(sizeof(isc_db_handle)))
        std::memcpy(&anexo, h.constData(), sizeof anexo);
    if (!anexo)
        throw ErroBanco(QStringLiteral("Não há conexão com o banco de dados."));
    return anexo;
}

QString mensagem(const ISC_STATUS* status) {
    QStringList partes;
    const ISC_STATUS* v = status;
    char buf[1024];
    while (fb_interpret(buf, sizeof buf, &v) > 0)
        partes << QString::fromUtf8(buf);
    return partes.join(QLatin1Char('\n'));
}

// A duplicate, committed or pending: the unique index refuses it, or the row is held by another
// transaction that this one does not wait for.
bool conflito(const ISC_STATUS* status) {
    for (const ISC_STATUS* p = status; *p != isc_arg_end; p += 2) {
        if (p[0] != isc_arg_gds)
            continue;
        switch (p[1]) {
        case isc_unique_key_violation:
        case isc_no_dup:
        case isc_lock_conflict:
        case isc_update_conflict:
        case isc_deadlock:
            return true;
        default:
            break;
        }
    }
    return false;
}

// A read-committed, no-wait transaction on the attachment, rolled back when it goes.
class Consulta {
public:
    explicit Consulta(isc_db_handle anexo) : anexo_(anexo) {
        static const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                   isc_tpb_nowait};
        ISC_STATUS_ARRAY status{};
        if (isc_start_transaction(status, &tr_, 1, &anexo_, static_cast<unsigned short>(sizeof tpb), tpb))
            throw ErroBanco(mensagem(status));
    }
    ~Consulta() {
        ISC_STATUS_ARRAY status{};
        isc_rollback_transaction(status, &tr_);
    }
    Consulta(const Consulta&) = delete;
    Consulta& operator=(const Consulta&) = delete;

    // False on a conflict; raises on any other failure.
    bool executa(const QString& sql, const qint64* parametro = nullptr) {
        XSQLDA entrada{};
        ISC_INT64 v = parametro ? *parametro : 0;
        if (parametro) {
            entrada.version = SQLDA_VERSION1;
            entrada.sqln = entrada.sqld = 1;
            entrada.sqlvar[0].sqltype = SQL_INT64;
            entrada.sqlvar[0].sqllen = sizeof v;
            entrada.sqlvar[0].sqldata = reinterpret_cast<ISC_SCHAR*>(&v);
        }
        const QByteArray texto = sql.toUtf8();
        ISC_STATUS_ARRAY status{};
        if (!isc_dsql_execute_immediate(status, &anexo_, &tr_, 0, texto.constData(), SQL_DIALECT_V6,
                                        parametro ? &entrada : nullptr))
            return true;
        if (conflito(status))
            return false;
        throw ErroBanco(mensagem(status));
    }

private:
    isc_db_handle anexo_;
    isc_tr_handle tr_ = 0;
};

} // namespace

namespace CodigoLivre {

bool gravaSeLivre(const QSqlDatabase& db, const QString& vez, const QString& prova, qint64 valor,
                  const std::function<void()>& grava) {
    Consulta c(anexoDe(db));
    // The turn is held only for a moment by whoever writes; wait for it a little, never for long.
    int tentativas = 0;
    while (!c.executa(vez)) {
        if (++tentativas >= 250)
            throw ErroBanco(QStringLiteral("Outra estação está gravando. Tente novamente."));
        QThread::msleep(20);
    }
    c.executa(QStringLiteral("SAVEPOINT COLMEIA_PROVA"));
    if (!c.executa(prova, &valor))
        return false;
    // Undone at once: the real write below must not meet this row.
    c.executa(QStringLiteral("ROLLBACK TO SAVEPOINT COLMEIA_PROVA"));
    grava();
    return true;
}

} // namespace CodigoLivre
