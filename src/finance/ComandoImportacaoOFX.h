#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// colmeia ofx-import ARQUIVO --conta ID [--simular]: books a bank statement into the account ID, as
// "Importar de arquivo OFX" does, and prints per statement "N importados, M já existentes".
// Exit codes: 0 imported (or simulated), 1 the file or the database refused it (the window's text on the
// error stream), 2 wrong arguments or no such active account (the active accounts are listed).
namespace ComandoImportacaoOFX {

int executa(const QStringList& args, const std::function<bool()>& conecta);
QString uso();

} // namespace ComandoImportacaoOFX
