/*
 * Applies an upgrade script. registra first claims the script by inserting its sha256 into
 * scripts_aplicados. executa then runs each block through rodaBloco, retrying after a short pause
 * only on lock-type errors, and at the end writes the finish time and the failure list back to the
 * same row. executa and rodaBloco share the resume position `de`: it is reset for each block and
 * advanced as schema statements commit, so a retry never repeats committed work.
 */
#include "AlteracaoBanco.h"

#include "Auditoria.h"
#include "Sql.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace AlteracaoBanco {

namespace {

constexpr int kTentativas = 4; // the first run and three more after a lock conflict

bool ehEsquema(const QString& comando) {
    // Matched at the start after trimming, ignoring case. SET counts only before GENERATOR or
    // STATISTICS, so "  alter table t ..." matches and "set term ^" does not.
    static const QRegularExpression ddl(
        QStringLiteral("^(CREATE|ALTER|DROP|RECREATE|DECLARE|COMMENT|GRANT|REVOKE|SET\\s+(GENERATOR|STATISTICS))\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return ddl.match(comando.trimmed()).hasMatch();
}

// Decided from the server's message text alone; any other error fails the block at once.
bool ehConflito(const QString& erro) {
    return erro.contains(QLatin1String("lock conflict"), Qt::CaseInsensitive)
           || erro.contains(QLatin1String("deadlock"), Qt::CaseInsensitive)
           || erro.contains(QLatin1String("update conflicts"), Qt::CaseInsensitive);
}

// Runs the block from statement `de` on; returns the error text, empty when all went in. `de` moves
// past every statement already committed.
QString rodaBloco(const QStringList& bloco, qsizetype& de, QSqlDatabase db) {
    if (!db.transaction())
        return db.lastError().text();
    for (qsizetype i = de; i < bloco.size(); ++i) {
        QSqlQuery q(db);
        if (!q.exec(bloco[i])) {
            const QString erro = q.lastError().text();
            // finish releases the statement before the transaction is rolled back.
            q.finish();
            db.rollback();
            return erro;
        }
        // A schema statement is committed at once and a new transaction opened, and `de` moves
        // past it. In [create table t, insert into t, bad insert], a failing third statement rolls
        // back only the insert, and a retry starts at index 1.
        if (ehEsquema(bloco[i])) {
            q.finish();
            if (!db.commit()) {
                const QString erro = db.lastError().text();
                db.rollback();
                return erro;
            }
            de = i + 1;
            if (!db.transaction())
                return db.lastError().text();
        }
    }
    if (!db.commit()) {
        const QString erro = db.lastError().text();
        db.rollback();
        return erro;
    }
    de = bloco.size();
    return {};
}

// Registers the script; false when it is already there (then `por` says where and when).
bool registra(const ScriptAlteracao& script, const QString& nome, const QSqlDatabase& db, const QString& terminal,
              QString& por) {
    try {
        Transacao t(db);
        Sql::executa(QStringLiteral("insert into scripts_aplicados (sha256, nome, terminal, blocos) values (?, ?, ?, ?)"),
                     {QString::fromLatin1(script.sha256), nome, terminal.left(100), script.blocos.size()}, db);
        t.confirma();
        return true;
    } catch (const ErroBanco&) {
        QSqlQuery q = Sql::executa(QStringLiteral("select terminal, inicio from scripts_aplicados where sha256=?"),
                                   {QString::fromLatin1(script.sha256)}, db);
        if (!q.next())
            throw;
        // Built as the trimmed terminal, " em ", then the start time as dd/MM/yyyy hh:mm.
        por = q.value(0).toString().trimmed() + QStringLiteral(" em ")
              + q.value(1).toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
        return false;
    }
}

} // namespace

QString resumo(const QStringList& bloco) {
    QString t = bloco.join(QLatin1Char(' '));
    t.replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Keeps at most 53 characters: a 60-character text becomes its first 50 plus "...", while one
    // of exactly 53 stays whole.
    return t.size() > 53 ? t.left(50) + QStringLiteral("...") : t;
}

Resultado executa(const ScriptAlteracao& script, const QString& nome, const QSqlDatabase& db, const QString& terminal,
                  const Progresso& progresso) {
    Resultado r;
    r.blocos = int(script.blocos.size());
    r.naoExecutados = script.naoExecutados;
    // When the script is already registered, only blocos and naoExecutados are filled in;
    // executados stays 0 and no block runs.
    if (!registra(script, nome, db, terminal, r.aplicadoPor)) {
        r.jaAplicado = true;
        return r;
    }
    for (int n = 0; n < script.blocos.size(); ++n) {
        const QStringList& bloco = script.blocos[n];
        if (progresso)
            progresso(n + 1, resumo(bloco));
        // `de` restarts at 0 for each block and carries over between retries of that block.
        qsizetype de = 0;
        QString erro;
        // Up to four runs, with a 100 ms pause before each retry. Success or a non-conflict error
        // ends the loop at once. Four conflicts in a row count as a failure carrying the last
        // message.
        for (int tentativa = 0; tentativa < kTentativas; ++tentativa) {
            if (tentativa > 0)
                QThread::msleep(100);
            erro = rodaBloco(bloco, de, db);
            if (erro.isEmpty() || !ehConflito(erro))
                break;
        }
        if (erro.isEmpty()) {
            ++r.executados;
            continue;
        }
        // For example "Bloco 3 (alter table ...): message", with the server's text collapsed onto
        // one line.
        const QString falha = QStringLiteral("Bloco %1 (%2): %3").arg(n + 1).arg(resumo(bloco), erro.simplified());
        r.falhas << falha;
        GravaErro({QStringLiteral("TFrmAlteraBanco"), {}, QStringLiteral("AlteracaoBanco"), QStringLiteral("ErroBanco"), falha},
                  false);
    }
    // Closing the row is best effort: a failure here is only logged, and the result is returned as
    // it stands.
    try {
        Transacao t(db);
        Sql::executa(QStringLiteral("update scripts_aplicados set fim=current_timestamp, blocosfalhos=?, falhas=? "
                                    "where sha256=?"),
                     {int(r.falhas.size()), r.falhas.join(QLatin1Char('\n')), QString::fromLatin1(script.sha256)}, db);
        t.confirma();
    } catch (const ErroBanco& e) {
        GravaErro({QStringLiteral("TFrmAlteraBanco"), {}, QStringLiteral("AlteracaoBanco"), QStringLiteral("ErroBanco"),
                   e.texto()},
                  false);
    }
    return r;
}

} // namespace AlteracaoBanco
