#pragma once

#include <QString>
#include <QStringList>

// Every entry under `pasta`, hidden ones included, as "relative/path size sha256" (folders as
// "relative/path/"), sorted: two equal pictures mean nothing was added, removed or changed.
QStringList RetratoPasta(const QString& pasta);
