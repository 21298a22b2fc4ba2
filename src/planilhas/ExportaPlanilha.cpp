#include "ExportaPlanilha.h"

#include "FonteLinhas.h"
#include "Progresso.h"
#include "SaidaPlanilhaCsv.h"
#include "SaidaPlanilhaXlsx.h"

#include <memory>

namespace {

constexpr qint64 kPasso = 256;   // rows between moves of the progress bar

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
    saida->cabecalho(fonte.colunas());
    QVariantList valores;
    qint64 n = 0;
    while (fonte.proxima(valores)) {
        saida->linha(valores);
        if (++n % kPasso == 0) {
            andamento.posicao(n);
            if (andamento.cancelado())
                return false;
        }
    }
    andamento.posicao(n);
    if (andamento.cancelado())
        return false;
    saida->conclui();
    return true;
}

FormatoPlanilha ExportaPlanilha::formatoDoNome(const QString& caminho, bool csvUtf8) {
    if (caminho.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        return csvUtf8 ? FormatoPlanilha::CsvUtf8 : FormatoPlanilha::CsvWindows1252;
    return FormatoPlanilha::Xlsx;
}
