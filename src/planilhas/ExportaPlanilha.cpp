/*
 * Exports a source's rows into a CSV or XLSX output while a cancellable progress dialog advances.
 * The shared helper writes the header, then each row, and reports whether the user cancelled. The
 * output's conclui is called only after the helper finishes, so a cancelled or failed run leaves
 * the output unfinished when it is destroyed. The row counter is passed by reference, so several
 * sheets add up to one running count.
 */
#include "ExportaPlanilha.h"

#include "FonteLinhas.h"
#include "Progresso.h"
#include "SaidaPlanilhaCsv.h"
#include "SaidaPlanilhaXlsx.h"

#include <memory>

namespace {

constexpr qint64 kPasso = 256;   // rows between moves of the progress bar

} // namespace

namespace {

// Writes the source's rows; false when the user cancelled.
bool escreve(FonteLinhas& fonte, SaidaPlanilha& saida, Andamento& andamento, qint64& n) {
    saida.cabecalho(fonte.colunas());
    QVariantList valores;
    while (fonte.proxima(valores)) {
        saida.linha(valores);
        // Progress and the cancel check happen only on every 256th row (256, 512, …). A cancel
        // clicked in between is seen at the next multiple or after the last row.
        if (++n % kPasso == 0) {
            andamento.posicao(n);
            if (andamento.cancelado())
                return false;
        }
    }
    andamento.posicao(n);
    return !andamento.cancelado();
}

} // namespace

bool ExportaPlanilha::grava(FonteLinhas& fonte, const QString& caminho, FormatoPlanilha formato) {
    std::unique_ptr<SaidaPlanilha> saida;
    if (formato == FormatoPlanilha::Xlsx)
        saida = std::make_unique<SaidaPlanilhaXlsx>(caminho);
    else
        saida = std::make_unique<SaidaPlanilhaCsv>(caminho, formato == FormatoPlanilha::CsvUtf8);
    const qint64 total = fonte.total();
    Andamento andamento(QStringLiteral("Exportando planilha..."),
                        total >= 0 ? QStringLiteral("Linha <N1> de <N2>") : QStringLiteral("Linha <N1>"), true);
    andamento.maximo(total >= 0 ? total : 0);
    qint64 n = 0;
    if (!escreve(fonte, *saida, andamento, n))
        return false;
    saida->conclui();
    return true;
}

bool ExportaPlanilha::gravaFolhas(const QList<std::pair<QString, FonteLinhas*>>& folhas, const QString& caminho) {
    SaidaPlanilhaXlsx saida(caminho);
    Andamento andamento(QStringLiteral("Exportando planilha..."), QStringLiteral("Linha <N1>"), true);
    andamento.maximo(0);
    qint64 n = 0;
    // n is not reset for each sheet, so the dialog shows the rows written so far across all
    // sheets.
    for (const auto& [nome, fonte] : folhas) {
        saida.novaFolha(nome);
        if (!escreve(*fonte, saida, andamento, n))
            return false;
    }
    saida.conclui();
    return true;
}

// The suffix test ignores case: "Dados.CSV" is CSV, and "Dados.txt" is XLSX.
FormatoPlanilha ExportaPlanilha::formatoDoNome(const QString& caminho, bool csvUtf8) {
    if (caminho.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        return csvUtf8 ? FormatoPlanilha::CsvUtf8 : FormatoPlanilha::CsvWindows1252;
    return FormatoPlanilha::Xlsx;
}
