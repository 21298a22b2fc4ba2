#pragma once

#include "PacoteDados.h"

// The compact binary form of a data packet (little-endian): a 24-byte header, the field descriptors
// with their properties, the packet's properties, then the records (status byte, two bits of state per
// field, the values present).
namespace PacoteBinario {

QByteArray grava(const PacoteDados& pacote);
PacoteDados le(const QByteArray& dados);

// The type word and field size the writer uses for a field (those read from a file when it kept them).
quint16 tipoUsual(const CampoPacote& campo);
quint16 tamanhoUsual(const CampoPacote& campo);
// The descriptor properties the writer generates for a field.
QList<PropriedadeBinaria> propriedadesUsuais(const CampoPacote& campo);

} // namespace PacoteBinario
