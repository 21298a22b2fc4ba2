#pragma once

#include <QSqlDatabase>
#include <functional>

// "Estornar pagamento de OS": the whole cash entry that paid the order's receivable goes through the one
// reversal, with every account it paid; a closed day refuses. The order is then unpaid again.
namespace EstornoOrdemServico {

// The checks, the question, the password confirmation (`confirmaSenha`, false stops) and the reversal
// with its audit row; messages shown. True when reversed.
// `db` and `controla` as for the cash routine (the program's connection and settings when not given).
bool estorna(qint64 idOrdem, const std::function<bool()>& confirmaSenha, const QSqlDatabase& db = QSqlDatabase(),
             bool controla = true);

} // namespace EstornoOrdemServico
