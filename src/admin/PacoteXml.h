#pragma once

#include "PacoteDados.h"

#include <QStringList>

// The XML form of a data packet: the declaration line, then DATAPACKET › METADATA (FIELDS, PARAMS) ›
// ROWDATA › ROW, with one attribute per non-null field. Written in plain ASCII (other characters as
// character references); read with either encoding, UTF-8 or the Windows-1252 of older files.
namespace PacoteXml {

QByteArray grava(const PacoteDados& pacote);
PacoteDados le(const QByteArray& dados);

// The same bytes in pieces, for a writer that produces its rows one at a time: inicio (declaration,
// fields, parameters), each row, fim. `nomes` are the attribute names of the fields (nomesAtributos).
QStringList nomesAtributos(const QList<CampoPacote>& campos);
QByteArray inicio(const PacoteDados& pacote, const QStringList& nomes);
QByteArray linha(const QList<CampoPacote>& campos, const QStringList& nomes, const LinhaPacote& l, int r);
QByteArray fim();

} // namespace PacoteXml
