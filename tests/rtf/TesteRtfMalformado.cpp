/*
 * Feeds LeitorRtf::le broken, truncated and oversized input, and checks what text or format
 * survives, each row pinning one recovery rule. entradas reads every row both as bytes and as a
 * Latin-1 QString. medidasLimitadas checks that sizes, indents, tab stops and spacing are clamped.
 * prefixos reads every prefix of real documents and bounds the paragraph count by the whole
 * document's.
 */
#include "DescricaoDocumento.h"
#include "LeitorRtf.h"
#include "TDM.h"
#include "TesteMain.h"

#include <QTest>

// Broken, truncated and hostile RTF: the reader keeps what it could read and never crashes,
// runs away or builds something without bounds.
class TesteRtfMalformado : public QObject {
    Q_OBJECT
private slots:
    void entradas_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("texto");
        // Nesting this deep is expected to be dropped, text and all.
        const QByteArray abre(100000, '{');
        const QByteArray fecha(100000, '}');
        // Extra closing braces end the document, so B after the outer group is ignored.
        QTest::newRow("chaves a mais") << QByteArray("{\\rtf1 A}}}}B") << "A";
        // Missing closing braces still keep everything read so far, formats included.
        QTest::newRow("chaves a menos") << QByteArray("{\\rtf1 A{\\b B{\\i C") << "ABC";
        // A control word cut off at the end is dropped, and the last paragraph still ends.
        QTest::newRow("truncado numa palavra") << QByteArray("{\\rtf1 A\\par B\\pa") << "A\nB";
        QTest::newRow("truncado em \\'") << QByteArray("{\\rtf1 A\\'") << "A";
        QTest::newRow("truncado em \\'e") << QByteArray("{\\rtf1 A\\'e") << "A";
        QTest::newRow("barra no fim") << QByteArray("{\\rtf1 A\\") << "A";
        // A \' followed by non-hex characters is dropped, and those characters read as text.
        QTest::newRow("hex inválido") << QByteArray("{\\rtf1 A\\'zzB}") << "AzzB";
        QTest::newRow("só o começo") << QByteArray("{\\rtf") << "";
        // Parameters too large for any code point give U+FFFD, and the ? fallback is skipped.
        QTest::newRow("u enorme") << QByteArray("{\\rtf1 \\u99999999999999999999?A}")
                                  << QStringLiteral("\uFFFDA");
        QTest::newRow("u negativo enorme")
            << QByteArray("{\\rtf1 \\u-99999999999999999999?A}") << QStringLiteral("\uFFFDA");
        QTest::newRow("uc enorme") << QByteArray("{\\rtf1\\uc2147483647\\u231 abc}") << QStringLiteral("ç");
        QTest::newRow("uc negativo") << QByteArray("{\\rtf1\\uc-4\\u231 abc}") << QStringLiteral("çabc");
        // A huge \bin takes the rest of the input as data, including the closing braces.
        QTest::newRow("bin enorme") << QByteArray("{\\rtf1 A\\bin999999999999 B}}}}") << "A";
        // \bin with a negative count, or with no parameter, reads no bytes.
        QTest::newRow("bin negativo") << QByteArray("{\\rtf1 A\\bin-5 B}") << "AB";
        QTest::newRow("bin sem parâmetro") << QByteArray("{\\rtf1 A\\bin B}") << "AB";
        // Groups past the limit are skipped whole, B included, and reading resumes once depth
        // falls back.
        QTest::newRow("aninhamento profundo") << "{\\rtf1 A" + abre + "B" + fecha + "C}"
                                              << "AC";
        // With kProfundidadeMaxima - 1 braces inside the \rtf1 group, depth reaches exactly the
        // limit, so B is still read.
        QTest::newRow("aninhamento no limite")
            << "{\\rtf1 A" + QByteArray(LeitorRtf::kProfundidadeMaxima - 1, '{') + "B" +
                   QByteArray(LeitorRtf::kProfundidadeMaxima - 1, '}') + "C}"
            << "ABC";
        // Unclosed deep nesting simply ends the input, keeping A.
        QTest::newRow("aninhamento sem fim") << "{\\rtf1 A" + abre << "A";
        // \bin inside the skipped depth still consumes its three bytes, so those }}} close no
        // groups.
        QTest::newRow("binário no aninhamento profundo") << "{\\rtf1 A" + abre + "\\bin3 }}}" + fecha + "C}"
                                                         << "AC";
        // Overlong control words and parameters are consumed with no effect on the text.
        QTest::newRow("palavra enorme") << "{\\rtf1 \\" + QByteArray(100000, 'a') + " B}"
                                        << "B";
        QTest::newRow("parâmetro enorme") << "{\\rtf1 \\f" + QByteArray(100000, '9') + " B}"
                                          << "B";
        // Out-of-range colour components, an oversized index and a negative index still keep all
        // the text.
        QTest::newRow("tabela de cores quebrada")
            << QByteArray("{\\rtf1{\\colortbl;\\red999\\green-5;\\blue;}\\cf2 A\\cf99999999 B\\cf-1 C}")
            << "ABC";
        // An unfinished font table yields no text.
        QTest::newRow("tabela de fontes sem fim") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial") << "";
        QTest::newRow("fonte de número negativo")
            << QByteArray("{\\rtf1{\\fonttbl{\\f-1 Arial;}}\\f-1 A}") << "A";
        // Picture data that is invalid, oversized or unfinished adds no image, and a \pict nested
        // in picture data is skipped with it.
        QTest::newRow("imagem lixo") << QByteArray("{\\rtf1{\\pict\\pngblip 0123456789abcdef}A}") << "A";
        QTest::newRow("imagem gigante declarada")
            << QByteArray("{\\rtf1{\\pict\\pngblip "
                          "89504e470d0a1a0a0000000d49484452000186a0000186a0080200000027309c9f}A}")
            << "A";
        QTest::newRow("imagem sem fim") << QByteArray("{\\rtf1 A{\\pict\\pngblip 89504e47") << "A";
        QTest::newRow("imagem dentro de imagem")
            << QByteArray("{\\rtf1{\\pict\\pngblip 89{\\pict\\jpegblip ff}50}A}") << "A";
        // The explicit length 13 keeps the embedded NUL. The control bytes are dropped.
        QTest::newRow("controles e nulos") << QByteArray("{\\rtf1 A\x00\x01\x1f"
                                                         "B}",
                                                         13)
                                           << "AB";
        // Adding 65536 gives U+FDD0 and U+FDD1, which are removed.
        QTest::newRow("marcas de quadro") << QByteArray("{\\rtf1 A\\u-560?\\u-559?B}") << "AB";
    }
    void entradas() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, texto);
        QTextDocument doc;
        LeitorRtf::le(rtf, doc);
        QCOMPARE(doc.toPlainText(), texto);
        // The same bytes taken as a Latin-1 QString go through the text path and must give the
        // same result.
        LeitorRtf::le(QString::fromLatin1(rtf), doc);
        QCOMPARE(doc.toPlainText(), texto);
    }

    void medidasLimitadas_data() {
        QTest::addColumn<QString>("corpo");
        QTest::addColumn<QString>("esperado");
        // The font size is capped at 1638. A zero or negative \fs falls back to 12.
        QTest::newRow("tamanho enorme") << "\\fs999999999999 A"
                                        << "e|{1638}A";
        QTest::newRow("tamanho zero") << "\\fs0 A"
                                      << "e|{12}A";
        QTest::newRow("tamanho negativo") << "\\fs-5 A"
                                          << "e|{12}A";
        // Indents are clamped to ±31680 twips, even a first-line indent of INT_MAX.
        QTest::newRow("recuos enormes") << "\\li99999999\\ri-99999999\\fi2147483647 A"
                                        << "e li=31680 ri=-31680 fi=31680|{12}A";
        // Only 64 of the 1000 tab stops are kept.
        QTest::newRow("paradas demais") << QString("\\tx100").repeated(1000) + " A"
                                        << "e" + QString(" tx0=100").repeated(64) + "|{12}A";
        // The negative stop is dropped, and the right-aligned 200 remains as tx1.
        QTest::newRow("parada negativa") << "\\tx-100\\tqr\\tx200 A"
                                         << "e tx1=200|{12}A";
        // Multiple-form line spacing is capped, here at 13200.
        QTest::newRow("entrelinha enorme") << "\\sl99999999\\slmult1 A"
                                           << "e sl1=13200|{12}A";
    }
    void medidasLimitadas() {
        QFETCH(QString, corpo);
        QFETCH(QString, esperado);
        QTextDocument doc;
        // With no font table, the runs show only the size.
        LeitorRtf::le(QStringLiteral("{\\rtf1 ") + corpo + u'}', doc);
        QCOMPARE(descreve(doc), esperado);
    }

    // Every prefix of real documents reads, and never gives more paragraphs than the whole.
    void prefixos_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("cabeçalho padrão") << TDM::cabecalhoPadrao().toLatin1();
        QTest::newRow("libreoffice") << dadosRtf(QStringLiteral("libreoffice.rtf"));
        QTest::newRow("wordpad") << dadosRtf(QStringLiteral("wordpad.rtf"));
    }
    void prefixos() {
        QFETCH(QByteArray, rtf);
        QVERIFY(!rtf.isEmpty());
        QTextDocument inteiro;
        LeitorRtf::le(rtf, inteiro);
        // n runs up to the full size, so both the empty input and the whole document are read.
        for (qsizetype n = 0; n <= rtf.size(); ++n) {
            QTextDocument doc;
            LeitorRtf::le(rtf.left(n), doc);
            // The failing prefix length is given as the message.
            QVERIFY2(doc.blockCount() <= inteiro.blockCount(), qPrintable(QString::number(n)));
        }
    }
};

COLMEIA_TESTE(TesteRtfMalformado)
#include "TesteRtfMalformado.moc"
