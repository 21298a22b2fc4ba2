#pragma once

#include <QList>
#include <QString>
#include <utility>

class FonteLinhas;

enum class FormatoPlanilha { Xlsx, CsvWindows1252, CsvUtf8 };

// Writes every row of a source to a spreadsheet file, showing progress that the user may cancel.
// The file appears only whole: a cancelled or failed export leaves no file, and a file that was
// there before stays as it was.
class ExportaPlanilha {
public:
    // True when written; false when the user cancelled. Failures raise Erro (or ErroBanco).
    static bool grava(FonteLinhas& fonte, const QString& caminho, FormatoPlanilha formato);
    // Several sources as the named sheets of one XLSX file, on the same terms.
    static bool gravaFolhas(const QList<std::pair<QString, FonteLinhas*>>& folhas, const QString& caminho);
    // The format a file name asks for: ".csv" is CSV (in the encoding given), anything else XLSX.
    static FormatoPlanilha formatoDoNome(const QString& caminho, bool csvUtf8);
};
