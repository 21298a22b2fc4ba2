#pragma once

#include "OrigemMemoria.h"

#include <QByteArray>
#include <QString>

#include <memory>

// A comma-separated file as an import source: the first line names the columns; the separator is ","
// or ";" (whichever the header line holds more of, outside quotes); a field between double quotes may
// hold separators, line breaks and doubled quotes. The text is UTF-8 when it is valid UTF-8 (a BOM is
// dropped), otherwise Windows-1252. Every value is text. A row whose field count differs from the
// header's, or a quote left open, refuses the whole file with the line named: no row is guessed.
namespace LeitorCsv {

std::unique_ptr<OrigemMemoria> le(const QByteArray& dados, QString* erro);
std::unique_ptr<OrigemMemoria> leArquivo(const QString& caminho, QString* erro);

// Decodes the bytes as the reader does.
QString decodifica(const QByteArray& dados);

} // namespace LeitorCsv
