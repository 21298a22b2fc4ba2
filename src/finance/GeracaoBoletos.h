#pragma once

#include "Sql.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>

// Which fees "Gerar boletos" charges: the open fees of associates marked "Gerar boleto" that have no
// live boleto yet, of a reference month or among chosen fees, in payer order (the order they print in).
class GeracaoBoletos {
public:
    // The receivables of the fees whose reference falls in the month of `mes`.
    static QList<qint64> contasDoMes(const QDate& mes, const QSqlDatabase& db = Sql::banco());
    // The receivables of the given fees.
    static QList<qint64> contasDasMensalidades(const QList<qint64>& mensalidades, const QSqlDatabase& db = Sql::banco());
};
