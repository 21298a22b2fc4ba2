#pragma once

#include <QString>

class RelatorioPreparado;

// The outputs a prepared report can be saved to, chosen by the file's extension: "Documento PDF"
// (.pdf), "Matricial" (.txt), "Formato RichText" (.rtf), "Planilha Excel" (.xlsx), "Página da Web"
// (.html, .htm) and the prepared report itself ("Arquivos de relatório", .rpt).
class SaidaArquivo {
public:
    // The file filter of the save dialog, in the system's "Description|*.ext" form.
    static QString filtro();
    // Raises Erro for an unknown extension or a file that cannot be written.
    static void grava(const RelatorioPreparado& r, const QString& arquivo, int primeira = 1, int ultima = 0);
};
