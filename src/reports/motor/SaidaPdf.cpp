#include "SaidaPdf.h"

#include "ArquivoSaida.h"
#include "Erro.h"
#include "PintorPagina.h"
#include "RelatorioPreparado.h"
#include "TiposRelatorio.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <memory>

void SaidaPdf::grava(const RelatorioPreparado& r, const QString& arquivo, int primeira, int ultima) {
    ArquivoSaida saida(arquivo);
    QPdfWriter w(&saida.dispositivo());
    // 96 dots per inch: one device unit is one report pixel.
    w.setResolution(96);
    w.setTitle(r.titulo);
    w.setCreator(QStringLiteral("COLMEIA"));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    const int n = r.numeroPaginas();
    const int fim = ultima <= 0 ? n : std::min(ultima, n);
    auto tamanho = [](const PaginaRelatorio& p) {
        return QPageSize(QSizeF(pxParaMm(p.largura), pxParaMm(p.altura)), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    };
    QPainter p;
    std::unique_ptr<PintorPagina> pintor;
    float larguraAtual = -1, alturaAtual = -1;
    for (int i = std::max(1, primeira); i <= fim; ++i) {
        const PaginaRelatorio pg = r.pagina(i - 1);
        if (pg.largura != larguraAtual || pg.altura != alturaAtual) {
            w.setPageSize(tamanho(pg));
            w.setPageOrientation(QPageLayout::Portrait);
            larguraAtual = pg.largura;
            alturaAtual = pg.altura;
        }
        if (!p.isActive()) {
            if (!p.begin(&w))
                throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
        } else {
            w.newPage();
        }
        if (!pintor)
            pintor = std::make_unique<PintorPagina>(p, r);
        pintor->desenha(pg);
    }
    if (!p.isActive()) {
        // No page in the range: an empty document is still a valid file.
        if (!p.begin(&w))
            throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
    }
    // The writer reports nothing of its own writes: the file's commit tells whether all of it got there.
    if (!p.end())
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
    saida.conclui();
}
