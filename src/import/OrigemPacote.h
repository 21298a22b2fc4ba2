#pragma once

#include "OrigemMemoria.h"

#include <QByteArray>
#include <QString>

#include <memory>

// A data-packet file (either form, as the "XML (DATAPACKET)" export writes it) as an import source:
// its fields are the columns and its current rows the rows; rows that a change log marks as original,
// deleted or unused are left out. Exact decimals come as text with a '.' point.
namespace OrigemPacote {

std::unique_ptr<OrigemMemoria> le(const QByteArray& dados, QString* erro);
std::unique_ptr<OrigemMemoria> leArquivo(const QString& caminho, QString* erro);

} // namespace OrigemPacote
