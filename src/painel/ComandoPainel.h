#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// `colmeia painel --xlsx ARQUIVO [--periodo MM/AAAA-MM/AAAA]`: the dashboard's figures as the sheets of
// one spreadsheet, for scheduled runs.
namespace ComandoPainel {

QString uso();
int executa(const QStringList& args, const std::function<bool()>& conecta);

} // namespace ComandoPainel
