#pragma once

#include <QJsonObject>
#include <QString>

// A sheet of an XLSX file (the active one when `folha` is empty) as openpyxl (Debian's python3-openpyxl)
// reads it: {"folhas": [names], "linhas": [[cell...]...], "congela",
// "filtro", "larguras": {"A": w...}}; each cell null or [kind, value, number format] with the kinds
// "i" (integer), "f" (float, value as Python's repr), "d" (datetime, ISO), "s" (text).
// An empty object, with the reason in `erro`, when Python or openpyxl is missing or the file is unreadable.
QJsonObject LePlanilha(const QString& caminho, QString* erro, const QString& folha = {});
