#pragma once

#include <QDate>
#include <QMetaType>
#include <QSqlField>
#include <QString>
#include <QVariant>

// How the export files write values and name themselves.
namespace TextoExportacao {

// A value as the files show it: integers in decimal; decimals in general form with "," and no digit
// grouping ("12,5"; exact NUMERIC text keeps every digit); dates dd/mm/yyyy; date-times with the time
// (hh:nn:ss) unless it is midnight; times hh:nn:ss; text as stored; null as an empty text. `tipo` is
// the column's type as the database reports it.
QString valor(const QVariant& v, QMetaType tipo);
// The same for a column of a result: a CHAR column keeps its own width, not the padding of the wider
// bytes the UTF-8 connection gives it.
QString valor(const QVariant& v, const QSqlField& campo);
// Whether the column holds numbers (a master value of such a column is written bare, others quoted).
bool numerico(QMetaType tipo);

// A value cleaned for one field of a TXT/CSV line: CR LF pairs become one blank, lone CR and LF go,
// the separator becomes one blank (letters in any case), and an empty result is one blank.
QString limpa(QString texto, const QString& separador);

// Columns whose names begin with "COMP_" (any case) identify a row in the error log only.
bool complementar(const QString& coluna);

// A name kept inside the chosen folder: / \ : * ? " < > | and control characters become "-".
QString nomeSeguro(QString nome);
// Whether a stored file name would leave the chosen folder: an absolute path, a drive or "..".
bool saiDaPasta(const QString& nome);

// The TXT/CSV file name of a definition, before the date placeholders: TXT adds ".txt" unless the name
// has an extension after its last folder separator; CSV always adds ".csv".
QString comExtensao(const QString& nomeArquivo, int tipoArquivo);
// Whether the name holds "<DATA INICIAL" or "<DATA FINAL".
bool temDatas(const QString& nome);
// Replaces "<DATA INICIAL pattern>" and "<DATA FINAL pattern>" (tags in upper case, the pattern being
// everything up to the next ">", leading blank included) by the dates in that pattern.
QString trocaDatas(QString nome, const QDate& inicial, const QDate& final);

} // namespace TextoExportacao
