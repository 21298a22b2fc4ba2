#pragma once

#include <QString>

// A report with no attributes yet; returns its id.
qint64 RelatorioVazio();

// A table and a view whose names must be quoted (lower case, blanks), with a text blob, a NUMERIC and a
// date, and one row.
void CriaTabelaCitada();
