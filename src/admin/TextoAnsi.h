#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1252, the single-byte text of the database and of the exchange files that other
// installations write. Characters it cannot hold become '?'.
namespace TextoAnsi {

QByteArray codifica(QStringView texto);
QString decodifica(QByteArrayView bytes);

} // namespace TextoAnsi
