#pragma once

#include <QString>

// The "nosso número" as positions 038-057 of segments P and T carry it. Banco do Brasil's agreements
// of 7 digits put the agreement before a 10-digit sequence (17 digits); elsewhere the number stands alone.
namespace NossoNumeroCnab {

QString texto(int banco, const QString& convenio, qint64 numero);
// The boleto's number back from the field; 0 when the field is not one of ours.
qint64 numero(int banco, const QString& convenio, const QString& campo);

} // namespace NossoNumeroCnab
