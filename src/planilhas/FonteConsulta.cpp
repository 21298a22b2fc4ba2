/*
 * Runs a query at construction and then hands out its rows forward, one at a time. Each column is
 * described from the driver's record, so the spreadsheet can type its cells. The column list fixed
 * in the constructor also decides how many values every row carries.
 */
#include "FonteConsulta.h"

#include "Erro.h"
#include "Sql.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

FonteConsulta::FonteConsulta(const QString& sql, const QVariantList& binds, const QStringList& titulos)
    : q_(Sql::consulta()) {
    q_.setForwardOnly(true);
    bool ok = q_.prepare(sql);
    for (const QVariant& v : binds)
        q_.addBindValue(v);
    // Bind values are still added when prepare fails. Either failure raises ErroBanco carrying the
    // SQL text.
    if (!ok || !q_.exec())
        throw ErroBanco(q_.lastError().text(), sql);
    const QSqlRecord r = q_.record();
    for (int i = 0; i < r.count(); ++i) {
        ColunaPlanilha c = colunaDoCampo(r.field(i).metaType(), r.field(i).precision());
        // Titles fill columns in order, e.g. one title for three fields names the first and leaves
        // the other two with their field names.
        c.titulo = i < titulos.size() ? titulos[i] : r.fieldName(i);
        colunas_ << c;
    }
}

ColunaPlanilha FonteConsulta::colunaDoCampo(QMetaType tipo, int escala) {
    ColunaPlanilha c;
    switch (tipo.id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort:
        c.tipo = TipoCelula::Inteiro;
        break;
    case QMetaType::Double: case QMetaType::Float:
        c.tipo = TipoCelula::Decimal;
        // A scale of 2 gives two places. A scale of 0 or less gives -1, which writes the double as
        // it comes.
        c.decimais = escala > 0 ? escala : -1;
        break;
    case QMetaType::QDate:
        c.tipo = TipoCelula::Data;
        break;
    case QMetaType::QDateTime:
        c.tipo = TipoCelula::DataHora;
        break;
    default:
        c.tipo = TipoCelula::Texto;
    }
    return c;
}

bool FonteConsulta::proxima(QVariantList& valores) {
    if (!q_.next())
        return false;
    valores.clear();
    for (int i = 0; i < colunas_.size(); ++i)
        valores << q_.value(i);
    return true;
}
