/*
 * Checks the RTF writer by reading RTF with `LeitorRtf`, writing it with `EscritorRtf` and reading
 * it again. The two documents must describe alike through `descreve`, and a second write must give
 * the same bytes. Pictures must come back as the same pixels, and a LibreOffice-saved copy of the
 * writer's output must read as the source. Single runs of text are checked byte by byte for
 * escapes, and a document built in code must produce font and colour tables from what it uses.
 */
#include "DescricaoDocumento.h"
#include "EscritorRtf.h"
#include "LeitorRtf.h"
#include "TDM.h"
#include "TesteMain.h"

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QTextCursor>

namespace {

// Everything the writer knows, in one document (it is also the source of the fixture that
// LibreOffice saved again, colmeia_libreoffice.rtf).
const char* const kFormatos =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}{\\f2 Times New Roman;}}"
    "{\\colortbl ;\\red192\\green0\\blue0;\\red255\\green255\\blue0;\\red0\\green0\\blue255;}"
    "\\pard\\qc\\b\\fs28 Associa\\'e7\\'e3o \\{Rural\\} \\\\ Ltda\\b0\\fs24\\par "
    "\\pard\\qr\\f2\\fs20 Cora\\'e7\\'e3o e {\\i p\\'e3o} \\emdash  {\\ul sublinhado} {\\uld pontos} "
    "{\\ulwave onda} \\'abaspas\\'bb \\'80\\par "
    "\\pard\\qj\\f1\\fs18{\\cf1 vermelho} e {\\chcbpat2 fundo} e {\\cf3\\b\\i azul}.\\par "
    "\\pard\\li720\\ri360\\fi-360\\sb120\\sa240\\tx1440\\tqr\\tx5000\\f0 Coluna 1\\tab Coluna 2\\line "
    "segunda linha \\endash  \\u937?\\u956?\\u941?\\u947?\\u945? \\u26085?\\u26412? \\u-10179?\\u-8704?\\par "
    "\\pard\\sl360\\slmult1{\\strike riscado} x{\\super 2} H{\\sub 2}O {\\scaps versalete} {\\caps "
    "caixa}\\par "
    "\\pard\\sl-300\\slmult0 fixa\\~n\\'e3o\\-quebra\\_x\\par "
    "\\pard\\sl300\\slmult0\\fs16\\par "
    "\\pard\\pagebb nova p\\'e1gina\\par }";

// `kFormatos` is Latin-1 bytes, so `fromLatin1` keeps every byte as one character.
QString formatos() {
    return QString::fromLatin1(kFormatos);
}

// Builds a 5 by 4 PNG, hex-encodes it into a `\pict\pngblip` group between two words; `medidas`
// sets the goal size in twips, 150 by 60 by default.
QString comImagem(const char* medidas = "\\picwgoal150\\pichgoal60") {
    QImage img(5, 4, QImage::Format_RGB32);
    img.fill(QColor(0, 128, 255));
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 antes {\\pict\\pngblip") +
           QLatin1StringView(medidas) + u' ' + QString::fromLatin1(png.toHex()) +
           QStringLiteral("} depois\\par}");
}

} // namespace

// Writing RTF: what the writer gives reads back as the same document, in our reader and in
// LibreOffice Writer.
class TesteEscritorRtf : public QObject {
    Q_OBJECT
private slots:
    void idaEVolta_data() {
        QTest::addColumn<QByteArray>("fonte");
        QTest::newRow("cabeçalho padrão") << TDM::cabecalhoPadrao().toLatin1();
        // `dadosRtf` returns an empty array when the fixture is missing, and the non-empty check
        // in `idaEVolta` then fails that row.
        QTest::newRow("libreoffice") << dadosRtf(QStringLiteral("libreoffice.rtf"));
        QTest::newRow("wordpad") << dadosRtf(QStringLiteral("wordpad.rtf"));
        QTest::newRow("formatos") << formatos().toLatin1();
        QTest::newRow("imagem") << comImagem().toLatin1();
        QTest::newRow("imagem minúscula")
            << comImagem("\\picwgoal1\\pichgoal2\\picscalex1\\picscaley1").toLatin1();
        // `\fs` counts half-points, so `\fs1` is 0.5 pt and `\fs3` is 1.5 pt; the round trip must
        // keep the halves.
        QTest::newRow("meio ponto") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs1 a\\fs3 b}");
        QTest::newRow("linhas vazias")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\par\\par A\\par\\par}");
    }
    void idaEVolta() {
        QFETCH(QByteArray, fonte);
        QTextDocument original;
        LeitorRtf::le(fonte, original);
        // Content is either text or more than one block, so a document of empty paragraphs also
        // counts.
        QVERIFY(original.toPlainText().size() > 0 || original.blockCount() > 1);

        const QByteArray escrito = EscritorRtf::escreve(original);
        // Every byte must lie from 1 to 126, so anything else must reach the output as an RTF
        // escape.
        for (char c : escrito)
            QVERIFY2(c > 0 && c < 0x7F, "o RTF escrito é ASCII de 7 bits");
        QTextDocument relido;
        LeitorRtf::le(escrito, relido);
        QCOMPARE(descreve(relido), descreve(original));
        // Writing the reread document must give the same bytes, so one round trip reaches a fixed
        // point.
        QCOMPARE(EscritorRtf::escreve(relido), escrito);

        // Pictures come back as the same pixels.
        for (QTextBlock b = original.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat()) {
                    const QString nome = it.fragment().charFormat().toImageFormat().name();
                    const QImage a =
                        original.resource(QTextDocument::ImageResource, QUrl(nome)).value<QImage>();
                    // The picture is looked up at the same character position in the reread
                    // document; if none is there, `outro` stays empty and the loaded image is
                    // null, so the comparison fails.
                    QTextBlock rb = relido.findBlock(it.fragment().position());
                    QString outro;
                    for (auto jt = rb.begin(); !jt.atEnd(); ++jt)
                        if (jt.fragment().charFormat().isImageFormat())
                            outro = jt.fragment().charFormat().toImageFormat().name();
                    const QImage r =
                        relido.resource(QTextDocument::ImageResource, QUrl(outro)).value<QImage>();
                    // Both images are brought to one format so the comparison is of pixels, not of
                    // how each was stored.
                    QCOMPARE(r.convertToFormat(QImage::Format_RGB32),
                             a.convertToFormat(QImage::Format_RGB32));
                }
    }

    // The fixture is the writer's output of the "formatos" document, opened and saved again by
    // LibreOffice Writer 7.4 (soffice --headless --convert-to rtf): LibreOffice read all of it.
    void lidoPeloLibreOffice() {
        QTextDocument original;
        LeitorRtf::le(formatos(), original);
        QTextDocument libre;
        LeitorRtf::le(dadosRtf(QStringLiteral("colmeia_libreoffice.rtf")), libre);
        QCOMPARE(descreve(libre), descreve(original));
    }

    void escrita_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QByteArray>("esperado");
        // In code page 1252 "ç" is 0xE7 and "€" is 0x80, so both go out as `\'xx` hex escapes.
        QTest::newRow("acentos de 1252") << QStringLiteral("ação €") << QByteArray("a\\'e7\\'e3o \\'80");
        QTest::newRow("fora de 1252") << QStringLiteral("Ω日") << QByteArray("\\u937?\\u26085?");
        QTest::newRow("acima de 32767") << QStringLiteral("\uFB01") << QByteArray("\\u-1279?");
        // Outside the basic plane the text is written as its two UTF-16 halves, 0xD83D and 0xDE00,
        // each as a signed number: −10179 and −8704.
        QTest::newRow("fora do plano básico") << QStringLiteral("😀") << QByteArray("\\u-10179?\\u-8704?");
        QTest::newRow("símbolos do RTF") << QStringLiteral("{a}\\b") << QByteArray("\\{a\\}\\\\b");
        QTest::newRow("tabulação e quebra")
            << QStringLiteral("a\tb\u2028c") << QByteArray("a\\tab b\\line c");
        QTest::newRow("espaços especiais")
            << QStringLiteral("a\u00A0b\u00ADc\u2011d") << QByteArray("a\\~b\\-c\\_d");
        // Control characters below space are dropped rather than escaped.
        QTest::newRow("controles somem") << QStringLiteral("a\u0001\u001Fb") << QByteArray("ab");
    }
    void escrita() {
        QFETCH(QString, texto);
        QFETCH(QByteArray, esperado);
        QByteArray s;
        // `escreveTexto` appends to `s`, which starts empty, so the output is compared whole.
        EscritorRtf::escreveTexto(s, texto);
        QCOMPARE(s, esperado);
    }

    // A document edited in the program (no font table behind it) is written whole: the fonts
    // and colours it uses go to the tables, formats to each run.
    void documentoEditado() {
        QTextDocument doc;
        doc.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
        QTextCursor c(&doc);
        QTextCharFormat negrito;
        negrito.setFontWeight(QFont::Bold);
        negrito.setForeground(QColor(0, 128, 0));
        c.insertText(QStringLiteral("Nome: "));
        c.insertText(QStringLiteral("<NomeInstituicao>"), negrito);
        QTextBlockFormat centro;
        centro.setAlignment(Qt::AlignCenter);
        c.insertBlock(centro);
        QTextCharFormat fonte;
        fonte.setFontFamilies({QStringLiteral("Courier New")});
        fonte.setFontPointSize(9);
        c.insertText(QStringLiteral("<CNPJInstituicao>"), fonte);

        const QByteArray rtf = EscritorRtf::escreve(doc);
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
        // Fonts are numbered by first use, Arial as f0 and Courier New as f1; the colour table
        // opens with an empty entry before the first colour.
        QVERIFY(rtf.contains("{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 Courier New;}"));
        QVERIFY(rtf.contains("{\\colortbl ;\\red0\\green128\\blue0;}"));
        QTextDocument relido;
        LeitorRtf::le(rtf, relido);
        // Without `efetivo` the description shows only fonts stored on each run, so "Arial 10" on
        // the first run means the writer gave the document's default font to runs that had none.
        QCOMPARE(descreve(relido), QStringLiteral("e|{Arial 10}Nome: {Arial 10 b #008000}<NomeInstituicao>\n"
                                                  "c|{Courier New 9}<CNPJInstituicao>"));
    }
};

COLMEIA_TESTE(TesteEscritorRtf)
#include "TesteEscritorRtf.moc"
