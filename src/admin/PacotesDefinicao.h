#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

// Definition packages dropped into the program folder, applied at start-up: each "*.zip" is a
// container whose one entry's extension says what it carries (".rel" report, ".exp"/".gex" export and
// export group, ".imp"/".gim" import and import group, ".sql" upgrade script, ".msg" message). The
// program gives one applier per kind it can take. A package is deleted once its applier took it (or the
// user declined it); one that cannot be read, of a kind without an applier, or whose applier failed
// stays where it is for a later start.
namespace PacotesDefinicao {

// Applies the package; true when it was taken (or declined) and may go.
using Aplicador = std::function<bool(const QString& pacote)>;

struct Resultado {
    QStringList aplicados;  // file names of the packages taken and deleted
    QStringList mantidos;   // file names left in place, each with the reason after " - "
};

// `andamento`, when given, is told the file name before each package.
Resultado ImportaPacotes(const QString& pasta, const QMap<QString, Aplicador>& aplicadores,
                         const std::function<void(const QString&)>& andamento = {});

// The ".msg" applier: the text of the package shown whole in an information box.
bool mostraMensagem(const QString& pacote);

} // namespace PacotesDefinicao
