#include "SaidaTexto.h"

#include "Erro.h"
#include "RelatorioPreparado.h"

#include <QSaveFile>
#include <QTextDocument>
#include <cmath>

QStringList SaidaTexto::linhas(const RelatorioPreparado& r, const PaginaRelatorio& p) {
    const int colunas = std::max(1, int(std::ceil(p.largura / kLarguraCaractere)));
    const int nLinhas = std::max(1, int(std::ceil(p.altura / kAlturaLinha)));
    QList<QString> grade(nLinhas, QString(colunas, QLatin1Char(' ')));
    QList<QList<bool>> ocupado(nLinhas, QList<bool>(colunas, false));
    auto escreve = [&](int linha, int coluna, const QString& t) {
        if (linha < 0 || linha >= nLinhas)
            return;
        for (int k = 0; k < t.size(); ++k) {
            const int c = coluna + k;
            if (c < 0 || c >= colunas)
                continue;
            grade[linha][c] = t[k];
            ocupado[linha][c] = true;
        }
    };
    auto linhaDe = [](double y) { return int(std::floor(y / kAlturaLinha)); };
    auto colunaDe = [](double x) { return int(std::lround(x / kLarguraCaractere)); };
    auto colocaTexto = [&](const ItemPagina& i, const QString& t) {
        const int linha = linhaDe(i.y + i.h / 2);
        int coluna;
        if (i.alinhamento == 2 && !(i.flags & FlagItem::Recorta))
            coluna = colunaDe(i.x + i.w) - int(t.size());
        else if (i.alinhamento == 1 && !(i.flags & FlagItem::Recorta))
            coluna = colunaDe(i.x + i.w / 2) - int(t.size()) / 2;
        else
            coluna = colunaDe(i.x + ((i.flags & FlagItem::TotalPaginas) ? 0 : i.deslocamento));
        escreve(linha, std::max(0, coluna), t);
    };
    for (const ItemPagina& i : p.itens) {
        switch (i.tipo) {
        case TipoItem::Texto:
            colocaTexto(i, r.textoItem(i, p));
            break;
        case TipoItem::CodigoBarras:
            colocaTexto(i, i.texto);
            break;
        case TipoItem::TextoRico: {
            QTextDocument d;
            d.setHtml(i.texto);
            const QStringList ls = d.toPlainText().split(QLatin1Char('\n'));
            const int primeira = linhaDe(i.y);
            const int pular = int(std::floor(i.deslocamento / kAlturaLinha));
            const int cabem = std::max(1, int(std::floor(i.h / kAlturaLinha)));
            for (int k = 0; k < cabem && pular + k < ls.size(); ++k)
                escreve(primeira + k, colunaDe(i.x), ls[pular + k]);
            break;
        }
        default:
            break;
        }
    }
    for (const ItemPagina& i : p.itens) {
        if (i.tipo != TipoItem::Linha || std::abs(i.h) > 0.5 || std::abs(i.w) < kLarguraCaractere)
            continue;
        const int linha = std::clamp(linhaDe(i.y), 0, nLinhas - 1);
        const int de = std::max(0, colunaDe(std::min(i.x, i.x + i.w)));
        const int ate = std::min(colunas - 1, colunaDe(std::max(i.x, i.x + i.w)) - 1);
        for (int c = de; c <= ate; ++c)
            if (!ocupado[linha][c])
                grade[linha][c] = QLatin1Char('-');
    }
    QStringList r2;
    for (QString& l : grade) {
        while (l.endsWith(QLatin1Char(' ')))
            l.chop(1);
        r2 << l;
    }
    while (!r2.isEmpty() && r2.last().isEmpty())
        r2.removeLast();
    return r2;
}

QString SaidaTexto::texto(const RelatorioPreparado& r, int primeira, int ultima) {
    QString t;
    const int fim = ultima <= 0 ? r.numeroPaginas() : std::min(ultima, r.numeroPaginas());
    for (int i = std::max(1, primeira); i <= fim; ++i) {
        t += linhas(r, r.pagina(i - 1)).join(QStringLiteral("\r\n"));
        t += QStringLiteral("\r\n\f");
    }
    return t;
}

void SaidaTexto::grava(const RelatorioPreparado& r, const QString& arquivo, int primeira, int ultima) {
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString()));
    QString t = texto(r, primeira, ultima);
    for (QChar& c : t)
        if (c.unicode() > 0xff)
            c = QLatin1Char('?');
    f.write(t.toLatin1());
    if (!f.commit())
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString()));
}
