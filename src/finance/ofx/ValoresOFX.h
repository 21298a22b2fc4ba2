#pragma once

#include "Dinheiro.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <optional>

// The values of an OFX file's leaves, read from their raw bytes.
namespace ValoresOFX {

// True when every byte ≥ 0x80 is part of a well-formed UTF-8 sequence (and at least one is).
bool ehUtf8(QByteArrayView bytes);

// A leaf's text: trimmed, a value broken over lines joined with one blank, entities (&amp; &lt; &gt;
// &quot; &apos; &#n; &#xh;) replaced; a bare '&' stays as it is.
QString texto(QByteArrayView bruto, bool utf8);

// An amount: optional sign, digits, at most one decimal separator ('.' or ','), decimals past the
// second only when zero. Currency signs, thousands separators and blanks inside are refused, as are
// amounts a NUMERIC(15,2) column cannot hold.
std::optional<Dinheiro> valor(QByteArrayView bruto);

// A date from the first eight digits (yyyymmdd); what follows (time, time zone) is ignored.
std::optional<QDate> data(QByteArrayView bruto);

QByteArrayView apara(QByteArrayView v);

} // namespace ValoresOFX
