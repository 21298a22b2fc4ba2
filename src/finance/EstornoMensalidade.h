#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

// "Estornar pagamento de mensalidade": the whole cash entry that paid the fee goes through the one
// reversal, with every account it paid, the credits it spent and its bank movements; a closed day refuses.
namespace EstornoMensalidade {

// The checks, the question (naming `associado`, the associate as the fee screen shows him), the password
// confirmation (`confirmaSenha`, false stops) and the reversal with its audit row; messages shown. True
// when reversed.
bool estorna(qint64 idMensalidade, const QString& associado, const std::function<bool()>& confirmaSenha,
             const QSqlDatabase& db = QSqlDatabase(), bool controla = true);

} // namespace EstornoMensalidade
