#pragma once

#include "CampoPacote.h"

#include <QByteArray>
#include <QVariant>

// Values of the binary data-packet form, by the field's type word and size.
namespace CodigoValor {

// Appends a value already normalised for the field (NormalizaValorPacote). Erro when it does not fit.
void grava(QByteArray& saida, const CampoPacote& campo, quint16 tipo, quint16 tamanho, const QVariant& valor);
// Reads the value at `pos` and moves `pos` past it. Erro when the data ends first or the value is invalid.
QVariant le(const QByteArray& dados, qsizetype& pos, const CampoPacote& campo, quint16 tipo, quint16 tamanho);

// Day numbers count from 0001-01-01 = 1; date-times are that times 86,400,000 plus the milliseconds.
qint64 diaDe(const QDate& data);
QDate dataDe(qint64 dia);

} // namespace CodigoValor
