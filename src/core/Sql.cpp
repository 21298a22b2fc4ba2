#include "Sql.h"

#include "TDM.h"

#include <QRegularExpression>
#include <QSqlError>

namespace Sql {

QSqlDatabase banco() {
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
    if (!valido.match(nome).hasMatch())
        throw Erro(QStringLiteral("Nome de tabela ou coluna inválido: ") + nome);
    return nome;
}

} // namespace Sql

Transacao::Transacao(const QSqlDatabase& db) : db_(db) {
    if (!db_.transaction())
        throw ErroBanco(db_.lastError().text());
    ativa_ = true;
}

Transacao::~Transacao() {
    if (ativa_)
        db_.rollback();
}

void Transacao::confirma() {
    if (!ativa_)
        return;
    if (!db_.commit()) {
        const QString erro = db_.lastError().text();
        db_.rollback();
        ativa_ = false;
        throw ErroBanco(erro);
    }
    ativa_ = false;
}
