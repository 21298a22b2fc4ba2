#pragma once

#include <QString>

// Phones are stored formatted by their number of digits: 8 "9999 9999", 9 "99999 9999",
// 10 "(99) 9999 9999", 11 "(99) 99999 9999", 13 "999 (99) 9999 9999", 14 "999 (99) 99999 9999";
// any other count keeps the digits alone.
QString FormataTelefone(const QString& texto);
