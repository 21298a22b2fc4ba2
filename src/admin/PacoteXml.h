#pragma once

#include "PacoteDados.h"

// The XML form of a data packet: the declaration line, then DATAPACKET › METADATA (FIELDS, PARAMS) ›
// ROWDATA › ROW, with one attribute per non-null field. Written in plain ASCII (other characters as
// character references); read with either encoding, UTF-8 or the Windows-1252 of older files.
namespace PacoteXml {

QByteArray grava(const PacoteDados& pacote);
PacoteDados le(const QByteArray& dados);

} // namespace PacoteXml
