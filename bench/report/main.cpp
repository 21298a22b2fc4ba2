// Report engine benchmark: a 50,000-row report with one group and one sub-detail, prepared and written
// to PDF, against drawing the same strings at the same places straight into a QPdfWriter; and the peak
// memory of a process that prepares and writes 2,000 pages. Data from the in-memory cursor, so the
// figures are the engine's and not the database's.
#include "Banda.h"
#include "Controle.h"
#include "CursorMemoria.h"
#include "Grupo.h"
#include "Paginador.h"
#include "Relatorio.h"
#include "RelatorioPreparado.h"
#include "SaidaPdf.h"
#include "SubDetalhe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Adds a control of the given kind to the band and returns the reference adiciona gives back, so
// callers can set more on it. The text goes into both campo and legenda, so one call serves labels
// and data fields alike, and topo is 1 for every control. A largura above 0 fixes the width and
// turns autoAjuste off; at the default 0 both are left as the Controle has them.
Controle& texto(ObjetoRelatorio& banda, TipoObjeto tipo, const QString& campo, double x, double largura = 0) {
    auto& c = banda.adiciona(std::make_unique<Controle>(tipo));
    c.campo = campo;
    c.legenda = campo;
    c.esquerda = x;
    c.topo = 1;
    if (largura > 0) {
        c.largura = largura;
        c.autoAjuste = false;
    }
    return c;
}

// Builds the benchmark report over linhas rows. Row i gets CIDADE (i - 1) / 100 + 1, so rows 1 to
// 100 are city 1 and rows 101 to 200 are city 2. Each city is therefore one run of 100 consecutive
// rows, and 50,000 rows make 500 cities.
std::unique_ptr<Relatorio> relatorio(int linhas) {
    auto r = std::make_unique<Relatorio>();
    r->orientacao = Orientacao::Retrato;
    QList<QVariantList> pessoas, dependentes;
    for (int i = 1; i <= linhas; ++i) {
        // VALOR is a text with two places: i = 7 gives "17.07", and i = 500 gives "10.00".
        pessoas.append({i, QStringLiteral("Associado número %1").arg(i), QStringLiteral("Cidade %1").arg((i - 1) / 100 + 1),
                        QStringLiteral("%1.%2").arg(10 + i % 500).arg(i % 100, 2, 10, QLatin1Char('0'))});
        // Only even rows get a dependent, keyed by the person's ID, so half the details carry one
        // sub-detail row: 25,000 for 50,000 rows.
        if (i % 2 == 0)
            dependentes.append({i, QStringLiteral("Dependente de %1").arg(i)});
    }
    r->dados = std::make_shared<CursorMemoria>(QStringList{"ID", "NOME", "CIDADE", "VALOR"}, pessoas);

    auto& cab = r->adiciona(std::make_unique<Banda>(QStringLiteral("Cab"), TipoBanda::Cabecalho));
    cab.altura = 30;
    cab.bordaInferior = true;
    texto(cab, TipoObjeto::Rotulo, QStringLiteral("Associados por cidade"), 0).ajusteFonte.negrito = true;
    // The column headings sit at x 0, 60 and 520 (120 wide, right-aligned), the same places as the
    // detail fields below.
    auto& cc = r->adiciona(std::make_unique<Banda>(QStringLiteral("Col"), TipoBanda::CabecalhoColuna));
    cc.topo = 1;
    texto(cc, TipoObjeto::Rotulo, QStringLiteral("Código"), 0);
    texto(cc, TipoObjeto::Rotulo, QStringLiteral("Nome"), 60);
    texto(cc, TipoObjeto::Rotulo, QStringLiteral("Valor"), 520, 120).alinhamento = Alinhamento::Direita;

    auto& g = r->adiciona(std::make_unique<Grupo>(QStringLiteral("Grupo")));
    g.topo = 2;
    // The group breaks on CIDADE. The header, detail, sub-detail and footer bands below are added
    // to the group, not to the report.
    g.camposQuebra = {QStringLiteral("CIDADE")};
    auto& gc = g.adiciona(std::make_unique<Banda>(QStringLiteral("GCab"), TipoBanda::Cabecalho));
    texto(gc, TipoObjeto::TextoBD, QStringLiteral("CIDADE"), 0).ajusteFonte.negrito = true;
    auto& det = g.adiciona(std::make_unique<Banda>(QStringLiteral("Det"), TipoBanda::Detalhe));
    det.topo = 1;
    det.altura = 16;
    texto(det, TipoObjeto::TextoBD, QStringLiteral("ID"), 0);
    texto(det, TipoObjeto::TextoBD, QStringLiteral("NOME"), 60);
    auto& v = texto(det, TipoObjeto::TextoBD, QStringLiteral("VALOR"), 520, 120);
    v.alinhamento = Alinhamento::Direita;
    v.mascara = QStringLiteral("#,##0.00");
    auto& sub = g.adiciona(std::make_unique<SubDetalhe>(QStringLiteral("Sub")));
    sub.topo = 2;
    // Each detail row's ID is matched against IDPESSOA in the sub-detail's own cursor.
    sub.camposMestre = {QStringLiteral("ID")};
    sub.camposLigados = {QStringLiteral("IDPESSOA")};
    sub.dados = std::make_shared<CursorMemoria>(QStringList{"IDPESSOA", "NOME"}, dependentes);
    auto& sd = sub.adiciona(std::make_unique<Banda>(QStringLiteral("SDet"), TipoBanda::Detalhe));
    sd.altura = 15;
    texto(sd, TipoObjeto::TextoBD, QStringLiteral("NOME"), 80).ajusteFonte.italico = true;
    auto& gr = g.adiciona(std::make_unique<Banda>(QStringLiteral("GRod"), TipoBanda::Rodape));
    gr.topo = 3;
    gr.bordaSuperior = true;
    // The group footer counts ID and sums VALOR in the detail's column and with its mask, so the
    // total lines up under the values.
    auto& cont = texto(gr, TipoObjeto::ResultadoBD, QStringLiteral("ID"), 0);
    cont.resultado = TipoResultado::Contagem;
    cont.prefixo = QStringLiteral("Associados: ");
    auto& soma = texto(gr, TipoObjeto::ResultadoBD, QStringLiteral("VALOR"), 520, 120);
    soma.resultado = TipoResultado::Soma;
    soma.mascara = QStringLiteral("#,##0.00");
    soma.alinhamento = Alinhamento::Direita;

    auto& rod = r->adiciona(std::make_unique<Banda>(QStringLiteral("Rod"), TipoBanda::Rodape));
    rod.topo = 4;
    rod.bordaSuperior = true;
    // This control has no field: its text comes from the page-of-total info and the prefix, in a
    // box 180 wide at x 520.
    auto& pg = texto(rod, TipoObjeto::InfoSistema, QString(), 520, 180);
    pg.info = TipoInfo::PaginaDeTotal;
    pg.prefixo = QStringLiteral("Página # de #");
    pg.alinhamento = Alinhamento::Direita;
    return r;
}

// The same strings at the same places, straight into a QPdfWriter.
double desenhoDireto(const RelatorioPreparado& p, const QString& arquivo) {
    // Times only the drawing a hand-written PDF export would do: creating the writer and painter,
    // each newPage and drawText, and the final end(). Converting the fonts, copying each page and
    // resolving its texts run while the timer's reading is not taken, so they stay out of the
    // result.
    QElapsedTimer t;
    t.start();
    QPdfWriter w(arquivo);
    w.setResolution(96);
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    w.setPageSize(QPageSize(QPageSize::A4));
    QPainter pintor(&w);
    // Writer and painter setup is counted. After that, each page's preparation is skipped by
    // restarting the timer before drawing.
    const double ms = t.nsecsElapsed() / 1e6;
    double gasto = ms;
    QList<QFont> fontes;
    for (int i = 0; i < p.numeroFontes(); ++i)
        fontes << p.qfont(i);
    for (int n = 0; n < p.numeroPaginas(); ++n) {
        const PaginaRelatorio pg = p.pagina(n);  // opened outside the timing
        QList<std::pair<QPointF, const ItemPagina*>> textos;
        // QPainter::drawText with a point puts the text's baseline there. Each text is therefore
        // drawn 12 units below its item's y, shifted across by its deslocamento.
        for (const ItemPagina& i : pg.itens)
            if (i.tipo == TipoItem::Texto)
                textos.append({QPointF(i.x + i.deslocamento, i.y + 12), &i});
        QList<QString> strings;
        for (const auto& [pt, i] : textos)
            strings << p.textoItem(*i, pg);
        t.restart();
        // QPdfWriter starts with a page already open, so a new page is asked for only from the
        // second page on.
        if (n > 0)
            w.newPage();
        for (int k = 0; k < textos.size(); ++k) {
            pintor.setFont(fontes[textos[k].second->fonte]);
            pintor.drawText(textos[k].first, strings[k]);
        }
        gasto += t.nsecsElapsed() / 1e6;
    }
    // end() is timed too, since the writer finishes the file there.
    t.restart();
    pintor.end();
    return gasto + t.nsecsElapsed() / 1e6;
}

// Returns the peak resident memory of this process in kB, from the VmHWM line of Linux's
// /proc/self/status. The line "VmHWM:   123456 kB" loses its 6-character tag and is trimmed to
// "123456 kB"; its first word, 123456, is returned. If the file can't be opened or has no such
// line, the result is 0.
long picoMemoriaKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // This is set before QGuiApplication is built, because the platform plugin is chosen then.
    // Offscreen lets the benchmark paint text without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Every PDF goes into this directory, which is deleted with its contents when main returns.
    QTemporaryDir dir;
    // The child prepares relatorio(78000) at this layout. It prints the page count it actually
    // got, so the parent reports that number and not a fixed one.
    if (app.arguments().contains(QStringLiteral("--memoria"))) {
        // A process of its own, so that its peak is the engine's alone: 2,000 pages.
        auto r = relatorio(78000);
        RelatorioPreparado p;
        Paginador pag(p);
        pag.prepara(*r);
        SaidaPdf::grava(p, dir.filePath(QStringLiteral("m.pdf")));
        // The two numbers, pages and peak kB, are separated by one space, and the parent splits on
        // it.
        std::printf("%d %ld\n", p.numeroPaginas(), picoMemoriaKb());
        return 0;
    }

    if (app.arguments().contains(QStringLiteral("--prepara"))) {
        // Preparing alone, for profiling.
        auto r = relatorio(50000);
        RelatorioPreparado p;
        Paginador(p).prepara(*r);
        std::printf("%d\n", p.numeroPaginas());
        return 0;
    }
    // The memory child runs to completion first, because waitForFinished(-1) waits with no
    // timeout. If the child prints nothing, value() gives empty entries and both figures read as
    // 0.
    QProcess filho;
    filho.start(app.applicationFilePath(), {QStringLiteral("--memoria")});
    filho.waitForFinished(-1);
    const QList<QByteArray> m = filho.readAllStandardOutput().trimmed().split(' ');
    const int paginasMemoria = m.value(0).toInt();
    // Converts kB to MB.
    const double picoMb = m.value(1).toLong() / 1024.0;

    auto r = relatorio(50000);
    QElapsedTimer t;
    t.start();
    RelatorioPreparado p;
    Paginador(p).prepara(*r);
    // Preparing and writing are timed separately and then added; only their sum is compared with
    // direct drawing.
    const double msPrepara = t.nsecsElapsed() / 1e6;
    t.restart();
    SaidaPdf::grava(p, dir.filePath(QStringLiteral("r.pdf")));
    const double msPdf = t.nsecsElapsed() / 1e6;
    const double msRelatorio = msPrepara + msPdf;
    // Direct drawing reuses p, so it draws exactly the pages and strings the engine laid out.
    const double msDireto = desenhoDireto(p, dir.filePath(QStringLiteral("d.pdf")));

    std::printf("dados: cursor em memória, 50000 associados, 25000 dependentes, 500 cidades\n");
    std::printf("páginas: %d\n", p.numeroPaginas());
    std::printf("preparar: %.0f ms; gravar PDF: %.0f ms; total: %.0f ms (%.1f páginas/s)\n", msPrepara, msPdf, msRelatorio,
                p.numeroPaginas() / (msRelatorio / 1000));
    std::printf("desenho direto das mesmas strings: %.0f ms (%.1f páginas/s)\n", msDireto, p.numeroPaginas() / (msDireto / 1000));
    std::printf("relatório preparado em memória: %.1f MB\n", p.tamanhoMemoria() / 1048576.0);
    std::printf("pico de memória ao preparar e gravar %d páginas: %.0f MB\n", paginasMemoria, picoMb);
    // Memory is given as peak MB against a target of 400. The PDF ratio is engine time over direct
    // time: 3,000 ms against 1,500 ms prints 2.00, equal to the target of 2.
    std::printf("BENCH report-memory ratio=%.0f target=400\n", picoMb);
    std::printf("BENCH report-pdf ratio=%.2f target=2\n", msRelatorio / msDireto);
    return 0;
}
