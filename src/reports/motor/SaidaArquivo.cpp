/*
 * Saves a prepared report in the output format chosen by the file's extension, passing the page
 * range on to that output's writer, and supplies the matching filter string for a save dialog.
 */
#include "SaidaArquivo.h"

#include "Erro.h"
#include "RelatorioPreparado.h"
#include "SaidaHtml.h"
#include "SaidaPdf.h"
#include "SaidaRtf.h"
#include "SaidaTexto.h"
#include "SaidaXlsx.h"

#include <QFileInfo>

QString SaidaArquivo::filtro() {
    return QStringLiteral("Documento PDF|*.pdf|Matricial|*.txt|Formato RichText|*.rtf|Planilha Excel|*.xlsx|"
                          "Página da Web|*.html; *.htm|Arquivos de relatório|*.rpt");
}

void SaidaArquivo::grava(const RelatorioPreparado& r, const QString& arquivo, int primeira, int ultima) {
    // The extension is lowercased, so "Vendas.PDF" goes to the PDF writer. A name without an
    // extension falls through to the error.
    const QString ext = QFileInfo(arquivo).suffix().toLower();
    if (ext == QLatin1String("pdf"))
        SaidaPdf::grava(r, arquivo, primeira, ultima);
    else if (ext == QLatin1String("txt"))
        SaidaTexto::grava(r, arquivo, primeira, ultima);
    else if (ext == QLatin1String("rtf"))
        SaidaRtf::grava(r, arquivo, primeira, ultima);
    else if (ext == QLatin1String("xlsx"))
        SaidaXlsx::grava(r, arquivo, primeira, ultima);
    else if (ext == QLatin1String("html") || ext == QLatin1String("htm"))
        SaidaHtml::grava(r, arquivo, primeira, ultima);
    else if (ext == QLatin1String("rpt"))
        r.salva(arquivo);
    else
        throw Erro(QStringLiteral("Formato de arquivo não reconhecido: %1").arg(arquivo));
}
