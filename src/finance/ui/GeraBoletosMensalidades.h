#pragma once

#include <QDate>
#include <QList>

// "Gerar boletos" of the fee screen: issues the boletos of a month's open fees (`mensalidades` empty)
// or of the chosen fees, all in one transaction, and prints them together with the stored report
// "Boleto". True when boletos were issued.
bool GeraBoletosMensalidades(const QDate& mes, const QList<qint64>& mensalidades);
