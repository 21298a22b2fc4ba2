/*
 * Reads rows from a forward-only QSqlQuery over the stored SQL. filtra only records the link and
 * marks the query stale. The next primeiro, or a call that needs field names or types, runs
 * executa, which wraps the SQL in a filtered derived table. Field names and types are read from
 * the result record after each run.
 */
#include "CursorSql.h"

#include "Erro.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

CursorSql::CursorSql(const QString& sql, const QSqlDatabase& banco) : sql_(sql), banco_(banco) {}

void CursorSql::executa() {
    QString texto = sql_;
    QVariantList binds;
    if (!filtroCampos_.isEmpty()) {
        // The detail rows of one master row: the stored query as a derived table narrowed by the linked
        // fields. Field names come from the stored definition and are quoted as identifiers; the master
        // values are bound.
        static const QRegularExpression nomeValido(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
        QStringList condicoes;
        bool nulo = false;
        for (int i = 0; i < filtroCampos_.size(); ++i) {
            const QString campo = filtroCampos_[i].trimmed();
            if (!nomeValido.match(campo).hasMatch())
                throw Erro(QStringLiteral("Campo de ligação inválido: %1").arg(campo));
            // Example: "cod_cli" becomes "COD_CLI" = ?, a quoted upper-case identifier.
            condicoes << QStringLiteral("\"%1\" = ?").arg(campo.toUpper());
            binds << filtroValores_.value(i);
            // A null master value is still bound, but "and 1=0" is added so no rows return, as
            // CursorMemoria does.
            nulo = nulo || filtroValores_.value(i).isNull();
        }
        QString interna = sql_.trimmed();
        // Trailing semicolons are removed because the query goes inside parentheses.
        while (interna.endsWith(QLatin1Char(';')))
            interna.chop(1);
        // Example: select * from (select ...) where "A" = ? and "B" = ?.
        texto = QStringLiteral("select * from (%1) where %2").arg(interna, condicoes.join(QStringLiteral(" and ")));
        if (nulo)
            texto += QStringLiteral(" and 1=0");
    }
    consulta_ = QSqlQuery(banco_);
    // Forward-only rows cannot be revisited, so starting over means running the query again.
    consulta_.setForwardOnly(true);
    // Numeric columns arrive as exact text, which ContextoImpressao::valor turns into numbers
    // inside formulas.
    consulta_.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!consulta_.prepare(texto))
        throw ErroBanco(consulta_.lastError().text(), texto);
    for (const QVariant& b : binds)
        consulta_.addBindValue(b);
    // A failure in prepare or in exec throws ErroBanco carrying the SQL that was sent.
    if (!consulta_.exec())
        throw ErroBanco(consulta_.lastError().text(), texto);
    const QSqlRecord rec = consulta_.record();
    nomes_.clear();
    tipos_.clear();
    for (int i = 0; i < rec.count(); ++i) {
        nomes_ << rec.fieldName(i);
        tipos_ << rec.field(i).metaType();
    }
    executada_ = true;
}

void CursorSql::primeiro() {
    // The query runs again on every call, so a new filter takes effect. After this, a non-empty
    // result stands on row 1.
    executa();
    registro_ = 0;
    fim_ = true;
    proximo();
}

void CursorSql::proximo() {
    if (!executada_)
        return;
    fim_ = !consulta_.next();
    if (!fim_)
        ++registro_;
}

int CursorSql::numeroCampos() const {
    // Asking for fields before any primeiro runs the query. The const_cast is needed because this
    // method is const.
    if (!executada_)
        const_cast<CursorSql*>(this)->executa();
    return nomes_.size();
}

QString CursorSql::nomeCampo(int i) const {
    numeroCampos();
    return nomes_.value(i);
}

QVariant CursorSql::valor(int i) const {
    // Before the first row, or past the last, the value is invalid.
    return fim_ ? QVariant() : consulta_.value(i);
}

QMetaType CursorSql::tipoCampo(int i) const {
    numeroCampos();
    return tipos_.value(i);
}

void CursorSql::filtra(const QStringList& campos, const QVariantList& valores) {
    filtroCampos_ = campos;
    filtroValores_ = valores;
    executada_ = false;
    // With fim_ set, valor gives nothing until the next primeiro.
    fim_ = true;
}
