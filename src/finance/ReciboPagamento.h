#pragma once

#include <QSqlDatabase>

// The receipt of a booked payment: "Recibo de mensalidades" when the entry paid fees (the first of them
// becomes the current fee), else "Recibo"; the entry becomes the current cash entry for <IDCAIXA>.
namespace ReciboPagamento {

// Runs the report through ExecutaRelatorio; false after "O relatório de "recibo" não foi encontrado!".
bool emite(qint64 idcaixa);

} // namespace ReciboPagamento
