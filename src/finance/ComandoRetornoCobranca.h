#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// colmeia cnab-return ARQUIVO [--simular]: reads the bank's CNAB 240 return as the return window does
// and prints every record that was not simply paid, then the totals per situation.
// Exit codes: 0 read (or simulated) with no record refused by the bank; 1 the file or the database
// refused it, or the bank refused a record; 2 wrong arguments.
namespace ComandoRetornoCobranca {

int executa(const QStringList& args, const std::function<bool()>& conecta);
QString uso();

} // namespace ComandoRetornoCobranca
