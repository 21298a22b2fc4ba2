#pragma once

#include <QByteArray>
#include <QString>

// Numbers of dBase-family tables kept exact: the digits written in a numeric field, or a currency
// count of ten-thousandths, become decimal text with a '.' point and never pass through a double.
namespace NumeroDbf {

enum Resultado { Vazio, Valido, Invalido };

// A numeric field's text (spaces around, optional sign, '.' or ',' as the point). `exato` gets at
// least `decimais` digits after the point, more when the field holds more; none when 0.
Resultado le(const QByteArray& campo, int decimais, QString* exato);

// `valor` / 10^casas as decimal text.
QString centesimos(qint64 valor, int casas);

} // namespace NumeroDbf
