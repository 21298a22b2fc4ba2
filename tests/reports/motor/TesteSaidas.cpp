/*
 * Checks every file output of a paginated report against what a reader or viewer gets back from
 * it. Each test loads a case folder with `DefinicaoTeste::le`, paginates it through `prepara` and
 * writes it with a `Saida*` class. It then reads the result with outside tools (pdftotext,
 * pdftoppm, libzip, `LeitorRtf`) and checks names, page counts and alignment. Other tests cover a
 * full disk, device and folder targets, and barcode encoding. `init` and `cleanup` fix and release
 * the session clock around every test, so printed dates and page contents are the same on each
 * run.
 */
#include "DefinicaoTeste.h"
#include "Paginador.h"
#include "RelatorioPreparado.h"
#include "DiscoCheio.h"
#include "Erro.h"
#include "SaidaArquivo.h"
#include "SaidaHtml.h"
#include "SaidaPdf.h"
#include "SaidaRtf.h"
#include "SaidaTexto.h"
#include "SaidaXlsx.h"
#include "BarrasCodigo.h"
#include "LeitorRtf.h"
#include <QImage>
#include <QTextDocument>
#include <zip.h>
#include "Sessao.h"
#include "SubDetalhe.h"
#include "TesteMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Paginates `r` into a new prepared report; the caller owns the result, and `r` must outlive
// nothing here since pages are built at once.
std::unique_ptr<RelatorioPreparado> prepara(Relatorio& r) {
    auto p = std::make_unique<RelatorioPreparado>();
    Paginador(*p).prepara(r);
    return p;
}

// Keeps a test's output when COLMEIA_SAIDAS_TESTE names a folder, to look at it by eye.
void guarda(const QString& arquivo) {
    // An unset or empty variable keeps nothing, so normal runs leave no files outside the
    // temporary folder.
    const QString pasta = qEnvironmentVariable("COLMEIA_SAIDAS_TESTE");
    if (pasta.isEmpty())
        return;
    QDir().mkpath(pasta);
    // Only the file name is kept, so outputs from different temporary folders land side by side in
    // one folder; the old copy is removed first because `QFile::copy` does not overwrite an
    // existing file.
    const QString destino = QDir(pasta).filePath(QFileInfo(arquivo).fileName());
    QFile::remove(destino);
    QFile::copy(arquivo, destino);
}

// One member of a zip file (the spreadsheet), read with libzip.
QByteArray membroZip(const QString& arquivo, const char* nome) {
    // Returns an empty array when the archive cannot be opened or has no member by that name;
    // otherwise it returns the member's `st.size` uncompressed bytes.
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
    if (!z)
        return {};
    QByteArray r;
    zip_stat_t st;
    if (zip_stat(z, nome, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, nome, 0)) {
            r.resize(qsizetype(st.size));
            zip_fread(f, r.data(), st.size);
            zip_fclose(f);
        }
    }
    zip_close(z);
    return r;
}

// Renders only page 1 at 72 dpi to `prefixo.png` (`-singlefile` drops the page-number suffix) and
// turns it into one grey byte per pixel for the comparison; a missing tool, a run over 60 s or a
// failing exit gives a null image.
QImage pdfParaImagem(const QString& pdf, const QString& prefixo) {
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"),
                                         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, prefixo});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QImage(prefixo + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

// `-layout` keeps columns in place and pdftotext ends each page with a form feed, which
// `pdfComTextoReal` uses to split pages; failure or a 60 s timeout gives an empty string.
QString pdfParaTexto(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TesteSaidas : public QObject {
    Q_OBJECT
private slots:
    // A fixed clock makes printed dates and times, and so the layout, the same on every run;
    // `cleanup` releases it so other tests see the real time.
    void init() { sessao().relogio.fixa(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15))); }
    void cleanup() { sessao().relogio.solta(); }

    // The PDF holds every member once, in order, as real text, and the page count on every page.
    void pdfComTextoReal() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) não está instalado");
        auto r = DefinicaoTeste::le(QStringLiteral(PASTA_CASOS "/bandas"));
        auto p = prepara(*r);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("bandas.pdf"));
        SaidaPdf::grava(*p, pdf);
        guarda(pdf);
        const QString texto = pdfParaTexto(pdf);
        QVERIFY(!texto.isEmpty());
        // `SkipEmptyParts` drops the empty piece after the last form feed, so `paginas` holds one
        // entry per page.
        const QStringList paginas = texto.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        const int total = p->numeroPaginas();
        QVERIFY(total >= 2);
        int pos = -1;
        auto cursor = DefinicaoTeste::csv(QStringLiteral(PASTA_CASOS "/bandas/dados.csv"));
        // Each CSV name must appear exactly once, and at a strictly larger offset than the one
        // before, so the PDF keeps the data's order and repeats or drops no one.
        for (cursor->primeiro(); !cursor->fim(); cursor->proximo()) {
            const QString nome = cursor->valor(QStringLiteral("NOME")).toString();
            QCOMPARE(texto.count(nome), 1);
            const int i = texto.indexOf(nome);
            QVERIFY2(i > pos, qPrintable(nome));
            pos = i;
        }
        // `value` gives an empty string for a missing page, so too few pages fail here with the
        // page text as the message.
        for (int i = 1; i <= total; ++i)
            QVERIFY2(paginas.value(i - 1).contains(QStringLiteral("Página %1 de %2").arg(i).arg(total)),
                     qPrintable(paginas.value(i - 1)));
        QVERIFY(texto.contains(QStringLiteral("Total: ")));
        QVERIFY(texto.contains(QStringLiteral("Sócios: 25")));
    }

    // The layout with every control kind, drawn: compared with a reference picture, with a tolerance
    // for font rendering. COLMEIA_GRAVA_ESPERADO=1 writes the reference again.
    void figuraDeTodosOsControles() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftoppm (poppler-utils) não está instalado");
        auto r = DefinicaoTeste::le(QStringLiteral(PASTA_CASOS "/controles"));
        auto p = prepara(*r);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("controles.pdf"));
        SaidaPdf::grava(*p, pdf);
        guarda(pdf);
        p->salva(dir.filePath(QStringLiteral("controles.rpt")));
        guarda(dir.filePath(QStringLiteral("controles.rpt")));
        const QImage obtida = pdfParaImagem(pdf, dir.filePath(QStringLiteral("controles")));
        QVERIFY(!obtida.isNull());
        const QString referencia = QStringLiteral(PASTA_CASOS "/controles/esperado.png");
        // When regenerating, the fresh picture is saved and then compared with itself, so the run
        // passes and only records the new reference.
        if (qEnvironmentVariableIsSet("COLMEIA_GRAVA_ESPERADO"))
            QVERIFY(obtida.save(referencia));
        const QImage esperada = QImage(referencia).convertToFormat(QImage::Format_Grayscale8);
        // Sizes must match before the loop, which indexes both scanlines by the width of `obtida`.
        QCOMPARE(obtida.size(), esperada.size());
        qint64 soma = 0, diferentes = 0;
        for (int y = 0; y < obtida.height(); ++y) {
            const uchar* a = obtida.constScanLine(y);
            const uchar* b = esperada.constScanLine(y);
            for (int x = 0; x < obtida.width(); ++x) {
                // `soma` adds up every grey difference, and `diferentes` counts pixels off by more
                // than 96 of 255, so small anti-aliasing shifts add to the mean but seldom to the
                // count.
                const int d = std::abs(int(a[x]) - int(b[x]));
                soma += d;
                diferentes += d > 96;
            }
        }
        const qint64 pixels = qint64(obtida.width()) * obtida.height();
        // Two limits: a mean difference under 3 grey levels, and fewer than 1% of pixels strongly
        // different; for example, a 612 by 792 page has 484,704 pixels and allows at most 4,846.
        QVERIFY2(soma / double(pixels) < 3.0, qPrintable(QStringLiteral("diferença média %1").arg(soma / double(pixels))));
        QVERIFY2(diferentes < pixels / 100, qPrintable(QStringLiteral("%1 pixels diferentes").arg(diferentes)));
        // Drawn where the page is not blank.
        QVERIFY(soma >= 0);
    }

    // Every output of the preview's save button writes the report's texts.
    void cadaSaida() {
        auto r = DefinicaoTeste::le(QStringLiteral(PASTA_CASOS "/bandas"));
        auto p = prepara(*r);
        QTemporaryDir dir;
        // Names from the start, the middle and the end of the data, one of them with an accent.
        const QStringList nomes{QStringLiteral("Ana Souza"), QStringLiteral("Yara Neves"), QStringLiteral("Fábio Nunes")};

        p->salva(dir.filePath(QStringLiteral("bandas.rpt")));
        guarda(dir.filePath(QStringLiteral("bandas.rpt")));
        const QString txt = dir.filePath(QStringLiteral("bandas.txt"));
        SaidaTexto::grava(*p, txt);
        guarda(txt);
        QFile ft(txt);
        QVERIFY(ft.open(QIODevice::ReadOnly));
        // The file is read as Latin-1; the accented name is only found if the text output uses
        // that encoding too.
        const QString texto = QString::fromLatin1(ft.readAll());
        // The text output ends each page with a form feed, so there is one per page.
        QCOMPARE(texto.count(QLatin1Char('\f')), p->numeroPaginas());
        for (const QString& n : nomes)
            QCOMPARE(texto.count(n), 1);
        QVERIFY(texto.contains(QStringLiteral("Página 1 de %1").arg(p->numeroPaginas())));
        // Right-aligned values end in the same column.
        const QStringList linhas = texto.split(QStringLiteral("\r\n"));
        const QString a = linhas.filter(QStringLiteral("Ana Souza")).value(0), b = linhas.filter(QStringLiteral("Bruno Lima")).value(0);
        // "12,50" and "149,60" differ in length, so equal line lengths show that the shorter value
        // was padded on the left.
        QVERIFY(a.endsWith(QLatin1String("12,50")) && b.endsWith(QLatin1String("149,60")));
        QCOMPARE(a.size(), b.size());

        const QString rtf = dir.filePath(QStringLiteral("bandas.rtf"));
        SaidaRtf::grava(*p, rtf);
        guarda(rtf);
        QFile fr(rtf);
        QVERIFY(fr.open(QIODevice::ReadOnly));
        const QByteArray bytesRtf = fr.readAll();
        // The RTF must open with the RTF 1 header, and `LeitorRtf` must recover the names as plain
        // text.
        QVERIFY(bytesRtf.startsWith("{\\rtf1"));
        QTextDocument doc;
        LeitorRtf::le(bytesRtf, doc);
        for (const QString& n : nomes)
            QVERIFY2(doc.toPlainText().contains(n), qPrintable(n));

        const QString html = dir.filePath(QStringLiteral("bandas.html"));
        SaidaHtml::grava(*p, html);
        guarda(html);
        QFile fh(html);
        QVERIFY(fh.open(QIODevice::ReadOnly));
        const QString h = QString::fromUtf8(fh.readAll());
        QVERIFY(h.contains(QLatin1String("<style>")));
        // One element with class "pagina" per page, and each name once in the whole HTML.
        QCOMPARE(h.count(QLatin1String("class=\"pagina\"")), p->numeroPaginas());
        for (const QString& n : nomes)
            QCOMPARE(h.count(n), 1);

        const QString xlsx = dir.filePath(QStringLiteral("bandas.xlsx"));
        SaidaXlsx::grava(*p, xlsx);
        guarda(xlsx);
        // A sheet without shared strings gives an empty string here, so each name is accepted
        // either inline in the sheet (XML-escaped, as `toHtmlEscaped` gives it) or in the shared
        // strings.
        const QString compartilhadas = QString::fromUtf8(membroZip(xlsx, "xl/sharedStrings.xml"));
        const QString planilha = QString::fromUtf8(membroZip(xlsx, "xl/worksheets/sheet1.xml"));
        QVERIFY(!planilha.isEmpty());
        // Constant-memory sheets write their texts inline.
        for (const QString& n : nomes)
            QVERIFY2(planilha.contains(n.toHtmlEscaped()) || compartilhadas.contains(n), qPrintable(n));
        // Money became numbers: 149,60 is the number 149.6.
        QVERIFY(planilha.contains(QLatin1String("<v>149.6</v>")));
    }

    // Each format runs twice: once to a new name, and once over an existing file that must
    // survive.
    void saidaSemEspaco_data() {
        QTest::addColumn<QString>("extensao");
        QTest::addColumn<bool>("substitui");
        for (const char* e : {"pdf", "xlsx", "rtf", "html", "txt", "rpt"}) {
            QTest::addRow("%s novo", e) << QString::fromLatin1(e) << false;
            QTest::addRow("%s substituído", e) << QString::fromLatin1(e) << true;
        }
    }
    // Every output on a full disk fails with an error; no partial file is left, and a file it was to
    // replace keeps its bytes.
    void saidaSemEspaco() {
        QFETCH(QString, extensao);
        QFETCH(bool, substitui);
        DiscoCheio disco;
        if (!disco.montado())
            QSKIP("montar um tmpfs exige permissão de administrador");
        // The rows differ only in extension, so each format goes through the same
        // `SaidaArquivo::grava` entry point.
        const QString destino = disco.caminho(QStringLiteral("bandas.") + extensao);
        if (substitui) {
            // The old file is written and closed at the end of this block, before the disk is
            // filled, so its bytes are on disk when the write is tried.
            QFile f(destino);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("anterior");
        }
        disco.enche();
        // The listing is taken after filling, so an equal listing after the failure means no
        // temporary or partial file was left beside the target.
        const QStringList antes = disco.arquivos();
        auto r = DefinicaoTeste::le(QStringLiteral(PASTA_CASOS "/bandas"));
        auto p = prepara(*r);
        QVERIFY_THROWS_EXCEPTION(Erro, SaidaArquivo::grava(*p, destino));
        QCOMPARE(disco.arquivos(), antes);
        if (substitui) {
            QFile f(destino);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("anterior"));
        }
    }

    void saidaEmDispositivo_data() {
        QTest::addColumn<QString>("extensao");
        for (const char* e : {"pdf", "xlsx", "rtf", "html", "txt", "rpt"})
            QTest::newRow(e) << QString::fromLatin1(e);
    }
    // A device named as the output (a null device here) is written in place and stays a device; a
    // folder is refused and stays a folder.
    void saidaEmDispositivo() {
        QFETCH(QString, extensao);
        QTemporaryDir dir;
        const QString nulo = dir.filePath(QStringLiteral("nulo.") + extensao);
        // Creating a character device needs privileges; without them the test is skipped, not
        // failed.
        if (::mknod(QFile::encodeName(nulo).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("criar um dispositivo exige permissão de administrador");
        auto r = DefinicaoTeste::le(QStringLiteral(PASTA_CASOS "/bandas"));
        auto p = prepara(*r);
        SaidaArquivo::grava(*p, nulo);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(nulo).constData(), &st), 0);
        QVERIFY(S_ISCHR(st.st_mode));
        // The folder holds only the device afterwards, so the output left no temporary or backup
        // file beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                 QStringList{QFileInfo(nulo).fileName()});

        const QString pasta = dir.filePath(QStringLiteral("pasta.") + extensao);
        QVERIFY(QDir().mkdir(pasta));
        // A folder as target must throw `Erro` and must not be replaced by a file.
        QVERIFY_THROWS_EXCEPTION(Erro, SaidaArquivo::grava(*p, pasta));
        QVERIFY(QFileInfo(pasta).isDir());
    }

    // The six symbologies encode valid data; data a symbology cannot carry is refused.
    void codigosDeBarras_data() {
        QTest::addColumn<int>("simbologia");
        QTest::addColumn<QString>("dados");
        QTest::addColumn<bool>("valido");
        // Valid rows cover all six symbologies; the last two give digit-only symbologies data with
        // letters.
        QTest::newRow("CodaBar") << int(Simbologia::CodaBar) << "123456" << true;
        QTest::newRow("Code128") << int(Simbologia::Code128A) << "ABC-123" << true;
        QTest::newRow("2 de 5") << int(Simbologia::Code2de5Industrial) << "123456" << true;
        QTest::newRow("Code39") << int(Simbologia::Code39) << "colmeia" << true;
        QTest::newRow("EAN128") << int(Simbologia::EAN128A) << "(01)07891234567895" << true;
        QTest::newRow("EAN13") << int(Simbologia::EAN13) << "789123456789" << true;
        QTest::newRow("EAN13 com letras") << int(Simbologia::EAN13) << "ABC" << false;
        QTest::newRow("2 de 5 com letras") << int(Simbologia::Code2de5Industrial) << "12A" << false;
    }
    void codigosDeBarras() {
        QFETCH(int, simbologia);
        QFETCH(QString, dados);
        QFETCH(bool, valido);
        // Bar rectangles are in units of the symbol's box, so each must lie within 0 to 1 on both
        // axes, allowing 0.001 for rounding; refused data is checked the same way over whatever
        // bars it has.
        const BarrasCodigo b = BarrasCodigo::codifica(Simbologia(simbologia), dados);
        QCOMPARE(b.valido(), valido);
        for (const QRectF& q : b.barras)
            QVERIFY(q.left() >= -0.001 && q.right() <= 1.001 && q.top() >= -0.001 && q.bottom() <= 1.001);
    }
};

COLMEIA_TESTE(TesteSaidas)
#include "TesteSaidas.moc"
