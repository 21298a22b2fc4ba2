/*
 * Tests LeitorRtf::le against RTF snippets, word-processor sample files and plain text. Each test
 * checks either descreve's summary of paragraphs and character formats, or the raw text of the
 * resulting QTextDocument. The helpers le and texto build a fresh document on each call.
 * comCabecalho wraps a body in font and colour tables so rows can use \f0/\f1 and \cf1/\cf2, and
 * pngHex makes hex PNG data for picture groups. Each data-driven slot pairs a _data method that
 * adds rows with a slot that fetches the columns and compares.
 */
#include "DescricaoDocumento.h"
#include "LeitorRtf.h"
#include "TDM.h"
#include "TesteMain.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

namespace {

// Returns descreve's text: one line per paragraph, with the paragraph format before '|' and each
// run's character format in braces before its text.
QString le(const QString& rtf) {
    QTextDocument doc;
    LeitorRtf::le(rtf, doc);
    return descreve(doc);
}

// toRawText keeps Qt's separator characters unconverted, unlike toPlainText, so rows can check
// exactly which separator the reader produced (see "marcas do documento somem").
QString texto(const QString& rtf) {
    QTextDocument doc;
    LeitorRtf::le(rtf, doc);
    return doc.toRawText();
}

// A small document with two fonts and two colours around the body under test.
QString comCabecalho(const QString& corpo) {
    // \deff0 makes Arial the default, so a plain body reads as {Arial 12}. Colour entry 0 is empty
    // (automatic), 1 is red and 2 is blue. The CRLF after the tables checks that file line breaks
    // add no text, and the closing brace ends the \rtf1 group.
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}"
                          "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n") +
           corpo + u'}';
}

// Draws a solid red image of the given size and returns its PNG bytes as lowercase hex, the form a
// \pict group carries. imagens also turns this back into raw bytes for the \bin case.
QByteArray pngHex(int largura, int altura) {
    QImage img(largura, altura, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return png.toHex();
}

} // namespace

// Reading RTF as the program stores it and as word processors write it.
class TesteLeitorRtf : public QObject {
    Q_OBJECT
private slots:
    // The built-in header template reads as two left-aligned Arial 8 paragraphs holding the tag
    // placeholders, the first one bold.
    void cabecalhoPadrao() {
        QTextDocument doc;
        LeitorRtf::le(TDM::cabecalhoPadrao(), doc);
        QCOMPARE(descreve(doc), QStringLiteral("e|{Arial 8 b}<NomeInstituicao>\n"
                                               "e|{Arial 8}<CNPJInstituicao>"));
    }

    void formatos_data() {
        QTest::addColumn<QString>("corpo");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("negrito e itálico")
            << "\\pard A\\b B\\i C\\b0 D\\i0 E\\par"
            << "e|{Arial 12}A{Arial 12 b}B{Arial 12 b i}C{Arial 12 i}D{Arial 12}E";
        QTest::newRow("sublinhados")
            << "\\ul A\\ulnone B\\uld C\\ul0 D\\ulwave E\\uldash F\\par"
            << "e|{Arial 12 u}A{Arial 12}B{Arial 12 u3}C{Arial 12}D{Arial 12 u6}E{Arial 12 u2}F";
        // \fs counts half-points, so \fs20 is 10 and \fs31 is 15.5. \plain resets to font 0 at 12.
        // \f9 is not in the table, so the run has no family at all and shows as just {12}.
        QTest::newRow("fontes e tamanhos") << "\\f1\\fs20 A\\f0\\fs31 B\\plain C\\f9 D\\par"
                                           << "e|{Courier New 10}A{Arial 15.5}B{Arial 12}C{12}D";
        // \cf0 and \highlight0 clear back to automatic. \cb and \chcbpat both set the background,
        // shown after '/'. \cf7 lies past the two-entry table, so it clears the foreground for E.
        QTest::newRow("cores") << "\\cf1 A\\cf2\\highlight1 B\\cf0\\highlight0 C\\cb2 D\\chcbpat1\\cf7 E\\par"
                               << "e|{Arial 12 #ff0000}A{Arial 12 #0000ff /#ff0000}B{Arial 12}C"
                                  "{Arial 12 /#0000ff}D{Arial 12 /#ff0000}E";
        // Closing a group restores the format in force when it opened: D is bold at 12 again and E
        // is plain.
        QTest::newRow("grupos restauram")
            << "A{\\b B{\\i\\fs16 C}D}E\\par"
            << "e|{Arial 12}A{Arial 12 b}B{Arial 8 b i}C{Arial 12 b}D{Arial 12}E";
        // Alignment carries across \par until \pard resets it. B keeps \qr (d), and D keeps \qj
        // from C. Left is e, centre c, right d, justified j.
        QTest::newRow("alinhamentos") << "\\pard\\qc A\\par\\qr B\\par\\pard\\qj C\\par D\\par\\pard E\\par"
                                      << "c|{Arial 12}A\nd|{Arial 12}B\nj|{Arial 12}C\nj|{Arial 12}D\n"
                                         "e|{Arial 12}E";
        // In the description, → marks a tab and ↵ a line break inside the same paragraph.
        QTest::newRow("tabulações e quebras de linha") << "A\\tab B\\line C\\par"
                                                       << "e|{Arial 12}A→B↵C";
        // Twip values pass through unchanged. The number after tx is the stop's kind, not its
        // position: 1440 is a plain stop and 5000, after \tqr, is tx1. The digit after sl tells
        // the \slmult1 form (360 shown as 150) from a negative exact \sl (sl2).
        QTest::newRow("recuos, espaços e paradas")
            << "\\pard\\li720\\ri360\\fi-360\\sb120\\sa240\\sl360\\slmult1\\tx1440\\tqr\\tx5000 A\\par"
               "\\pard\\sl-300\\slmult0 B\\par"
            << "e li=720 ri=360 fi=-360 sb=120 sa=240 sl1=150 tx0=1440 tx1=5000|{Arial 12}A\n"
               "e sl2=20|{Arial 12}B";
        // \nosupersub and \sub0 both return to the baseline, and \caps0 also clears \scaps.
        QTest::newRow("riscado, posição e versaletes")
            << "\\strike A\\strike0\\super B\\nosupersub\\sub C\\sub0 D\\scaps E\\caps0 F\\par"
            << "e|{Arial 12 s}A{Arial 12 sup}B{Arial 12 sub}C{Arial 12}D{Arial 12 scaps}E{Arial 12}F";
        // Text after the last \par still becomes its own paragraph.
        QTest::newRow("último parágrafo sem marca") << "A\\par B"
                                                    << "e|{Arial 12}A\ne|{Arial 12}B";
        // The final \par adds no paragraph of its own, so A\par\par gives A plus one empty
        // paragraph, which shows no run.
        QTest::newRow("linha vazia no fim") << "A\\par\\par"
                                            << "e|{Arial 12}A\ne|";
        // Empty paragraphs in the middle carry no run, and the \fs16 set before them still holds
        // for B.
        QTest::newRow("linhas vazias no meio") << "\\fs16 A\\par\\par\\par B\\par"
                                               << "e|{Arial 8}A\ne|\ne|\ne|{Arial 8}B";
        // \page ends the paragraph and marks the next one as starting a page (pagebb).
        QTest::newRow("quebra de página") << "A\\page B\\par"
                                          << "e|{Arial 12}A\ne pagebb|{Arial 12}B";
        QTest::newRow("texto oculto") << "A{\\v B}C\\par"
                                      << "e|{Arial 12}AC";
        QTest::newRow("símbolos") << "\\{a\\}\\\\ b\\~c\\emdash\\bullet\\ldblquote x\\rdblquote\\par"
                                  << QStringLiteral("e|{Arial 12}{a}\\ b\u00A0c—•“x”");
        // A backslash followed by CR LF ends the paragraph like \par.
        QTest::newRow("fim de linha escapado") << "A\\\r\nB\\par"
                                               << "e|{Arial 12}A\ne|{Arial 12}B";
        // Bare CR and LF in the file are ignored, so ABCD joins into one run.
        QTest::newRow("quebras de linha do arquivo não contam") << "A\r\nB\rC\nD\\par"
                                                                << "e|{Arial 12}ABCD";
        // Tables are flattened: each \cell becomes a tab and \row ends the paragraph.
        QTest::newRow("tabela vira tabulações")
            << "\\trowd\\cellx1000\\cellx2000 \\pard\\intbl A\\cell B\\cell\\row C\\par"
            << "e|{Arial 12}A→B→\ne|{Arial 12}C";
    }
    void formatos() {
        QFETCH(QString, corpo);
        QFETCH(QString, esperado);
        QCOMPARE(le(comCabecalho(corpo)), esperado);
    }

    void caracteres_data() {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("esperado");
        // \' escapes are decoded with the code page named by \ansicpg.
        QTest::newRow("cp1252") << "{\\rtf1\\ansi\\ansicpg1252 Associa\\'e7\\'e3o \\'80\\'96\\'8c}"
                                << QStringLiteral("Associação €–Œ");
        QTest::newRow("cp1251") << "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}"
                                << QStringLiteral("Привет");
        // A font's \fcharset overrides the document code page for its text, so the same \'e8 gives
        // two different letters under f0 and f1.
        QTest::newRow("conjunto da fonte") << "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 "
                                              "Arial;}{\\f1\\fcharset238 Arial CE;}}\\f0\\'e8\\f1\\'e8}"
                                           << QStringLiteral("èč");
        // \mac and \pc select their own code pages in place of \ansicpg.
        QTest::newRow("mac") << "{\\rtf1\\mac \\'8d\\'87}" << QStringLiteral("çá");
        QTest::newRow("pc 437") << "{\\rtf1\\pc \\'87\\'a4}" << QStringLiteral("çñ");
        QTest::newRow("página desconhecida é 1252")
            << "{\\rtf1\\ansi\\ansicpg99999 \\'e7}" << QStringLiteral("ç");
        QTest::newRow("unicode com salto") << "{\\rtf1 a\\u231\\'e7b}" << QStringLiteral("açb");
        QTest::newRow("uc0") << "{\\rtf1\\uc0 \\u231 x}" << QStringLiteral("çx");
        QTest::newRow("uc2") << "{\\rtf1\\uc2\\u26085\\'93\\'fa\\u26412\\'96\\'7b z}"
                             << QStringLiteral("日本 z");
        // A pending skip ends when its group closes, so the ab after the group is kept.
        QTest::newRow("salto termina no grupo") << "{\\rtf1\\uc2 {\\u231}ab}" << QStringLiteral("çab");
        QTest::newRow("salto vale por grupo")
            << "{\\rtf1 {\\uc3 \\u231 abc}{\\u233 xd}}" << QStringLiteral("çéd");
        QTest::newRow("negativo") << "{\\rtf1\\u-3?}" << QStringLiteral("\uFFFD");
        // -10179 and -8704 become 55357 and 56832, a high and a low surrogate, which join into one
        // character.
        QTest::newRow("par substituto") << "{\\rtf1\\u-10179?\\u-8704?}" << QStringLiteral("😀");
        // A high surrogate with no low one after it becomes U+FFFD.
        QTest::newRow("substituto partido") << "{\\rtf1 a\\u-10179?b}" << QStringLiteral("a\uFFFDb");
        // Values beyond 16 bits in either direction become U+FFFD.
        QTest::newRow("fora do alcance")
            << "{\\rtf1 a\\u99999?b\\u-99999?c}" << QStringLiteral("a\uFFFDb\uFFFDc");
        QTest::newRow("marcas do documento somem")
            << "{\\rtf1 a\\u8233?b\\u65532?c\\u64976?d\\u13?e}" << QStringLiteral("a\u2028bcde");
    }
    // Each row is read both as a QString and as Latin-1 bytes. The rows are ASCII only, so both
    // input paths must give the same text.
    void caracteres() {
        QFETCH(QString, rtf);
        QFETCH(QString, esperado);
        QCOMPARE(texto(rtf), esperado);
        QTextDocument doc;
        LeitorRtf::le(rtf.toLatin1(), doc);
        QCOMPARE(doc.toRawText(), esperado);
    }

    void destinosIgnorados_data() {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("estilos") << "{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s1 Titulo;}}A}"
                                 << "A";
        QTest::newRow("informações") << "{\\rtf1{\\info{\\title T}{\\author X}}A}"
                                     << "A";
        // \* marks a destination whose whole group is skipped, nested groups included.
        QTest::newRow("destino desconhecido com asterisco") << "{\\rtf1 A{\\*\\qualquer texto {\\b mais}}B}"
                                                            << "AB";
        // \* skips the group even when the word after it is one the reader knows.
        QTest::newRow("asterisco antes de palavra conhecida") << "{\\rtf1 A{\\*\\b texto}B}"
                                                              << "AB";
        // Only the \fldrslt text of a field is kept. The instruction is dropped with or without
        // \*, as the next row shows.
        QTest::newRow("campo") << "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt site}}}"
                               << "site";
        QTest::newRow("campo sem asterisco") << "{\\rtf1 {\\field{\\fldinst PAGE}{\\fldrslt 1}}}"
                                             << "1";
        // Header, footer and footnote groups are skipped, and the body text around them joins up.
        QTest::newRow("cabeçalho e rodapé") << "{\\rtf1{\\header cab}{\\footer rod}A{\\footnote nota}B}"
                                            << "AB";
        // Metafile pictures add nothing, and the \nonshppict fallback is skipped.
        QTest::newRow("figura alternativa")
            << "{\\rtf1{\\*\\shppict{\\pict\\wmetafile8 0102}}{\\nonshppict{\\pict\\wmetafile8 0102}}A}"
            << "A";
        // \listtext is kept, so list numbering survives as text.
        QTest::newRow("texto da lista fica") << "{\\rtf1{\\listtext 1.\\tab}Item}"
                                             << "1.\tItem";
        // \bin5 makes the next five bytes data, so the braces inside them open no groups.
        QTest::newRow("binário não abre grupos") << "{\\rtf1{\\*\\x \\bin5 {{{{}}A}"
                                                 << "A";
        QTest::newRow("versão unicode alternativa")
            << "{\\rtf1{\\upr{A\\'e7}{\\*\\ud{A\\u231?}}}}" << QStringLiteral("Aç");
        QTest::newRow("marcadores") << "{\\rtf1{\\*\\bkmkstart m}A{\\*\\bkmkend m}}"
                                    << "A";
        // Reading stops when the outermost group closes, so text after it is ignored.
        QTest::newRow("depois do documento") << "{\\rtf1 A}B{\\rtf1 C}"
                                             << "A";
        // Font entries without their own braces each end at their semicolon.
        QTest::newRow("tabela de fontes sem chaves")
            << "{\\rtf1{\\fonttbl\\f0\\fswiss Arial;\\f1 Times;}\\f1 A}"
            << "A";
    }
    void destinosIgnorados() {
        QFETCH(QString, rtf);
        QFETCH(QString, esperado);
        QCOMPARE(texto(rtf), esperado);
    }

    void fontesDaTabela() {
        QCOMPARE(le("{\\rtf1{\\fonttbl\\f0\\fswiss Arial;\\f1 Times;}\\f1 A}"),
                 QStringLiteral("e|{Times 12}A"));
        // A nested \falt group does not become part of the name.
        QCOMPARE(le("{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset0 Liberation Sans{\\*\\falt Arial};}}\\f0 A}"),
                 QStringLiteral("e|{Liberation Sans 12}A"));
        // Font names written with \' escapes are decoded like body text.
        QCOMPARE(le("{\\rtf1\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 \\'d2\\'e5\\'f1\\'f2;}}\\f0 A}"),
                 QStringLiteral("e|{Тест 12}A"));
        // A name is one plain line, whatever the file puts in it.
        QCOMPARE(le("{\\rtf1{\\fonttbl{\\f0  Ar\\u1?i\tal\\u8232?\\line ;}}\\f0 A}"),
                 QStringLiteral("e|{Arial 12}A"));
    }

    // Rich text spliced into a template brings its own tables; each one holds from where it is.
    void tabelasRepetidas() {
        // The later tables replace the earlier ones from the point where they appear. A keeps red.
        // B's \cf1 now finds blue. \f0 now names Courier New. \cf2 lies past the new table's end,
        // so it clears the colour.
        QCOMPARE(le("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0\\cf1 A"
                    "{\\fonttbl{\\f0 Courier New;}}{\\colortbl;\\red0\\green0\\blue255;}\\cf1 B\\f0\\cf2 C}"),
                 QStringLiteral("e|{Arial 12 #ff0000}A{Courier New 12 #0000ff}B{Courier New 12}C"));
    }

    // Reads the LibreOffice-written sample file through dadosRtf and checks the alignment and runs
    // of every paragraph.
    void libreOffice() {
        QTextDocument doc;
        LeitorRtf::le(dadosRtf(QStringLiteral("libreoffice.rtf")), doc);
        QCOMPARE(descreve(doc),
                 QStringLiteral(
                     "c|{Arial 14 b}Associação dos Produtores Rurais\n"
                     "d|{Times New Roman 10}Ação, coração e {Times New Roman 10 i}pão"
                     "{Times New Roman 10} — {Times New Roman 10 u}sublinhado{Times New Roman 10} «aspas» €\n"
                     "j|{Courier New 9 #c00000}vermelho{Courier New 9} e {Courier New 9 /#ffff00}fundo "
                     "amarelo{Courier New 9} e {Courier New 9 b i #0000ff}azul{Courier New 9}.\n"
                     "e|{Arial 12}Coluna 1→Coluna 2↵segunda linha – Ωμέγα"));
    }

    // In the WordPad sample, the list bullet stays as Symbol-font text followed by a tab before
    // the item.
    void wordPad() {
        QTextDocument doc;
        LeitorRtf::le(dadosRtf(QStringLiteral("wordpad.rtf")), doc);
        QCOMPARE(
            descreve(doc),
            QStringLiteral("c sa=200 sl1=115|{Calibri 11 b}Sindicato dos Trabalhadores Rurais\n"
                           "e sa=200 sl1=115|{Calibri 11}CNPJ: 12.345.678/0001-95 {Calibri 11 #c00000}ação\n"
                           "e li=720 fi=-360 sa=200 sl1=115|{Symbol 11}·→{Calibri 11}item com marcador\n"
                           "d sa=200 sl1=115|{Calibri 11 i}São João, 1º de março"));
    }

    void imagens() {
        // One PNG sits inside \shppict with \picwgoal and \pichgoal, then comes its \nonshppict
        // fallback, a bare PNG, a metafile, and a PNG given raw through \bin, whose count is the
        // hex length halved.
        const QString rtf = QStringLiteral("{\\rtf1 A{\\*\\shppict{\\pict\\pngblip\\picw4\\pich3\\picwgoal600"
                                           "\\pichgoal450 ") +
                            QString::fromLatin1(pngHex(4, 3)) +
                            QStringLiteral("}}{\\nonshppict{\\pict\\wmetafile8 0102}}B{\\pict\\pngblip ") +
                            QString::fromLatin1(pngHex(2, 5)) +
                            QStringLiteral("}{\\pict\\wmetafile8\\picw10\\pich10 0102ff}C"
                                           "{\\pict\\pngblip\\picscalex50\\picscaley200\\bin") +
                            QString::number(pngHex(6, 6).size() / 2) + u' ' +
                            QString::fromLatin1(QByteArray::fromHex(pngHex(6, 6))) + QStringLiteral("}D}");
        QTextDocument doc;
        LeitorRtf::le(rtf, doc);
        // The goal sizes in twips give 600/15 = 40 by 450/15 = 30. The bare PNG keeps its 2x5.
        // \picscalex50 and \picscaley200 turn 6x6 into 3x12. The metafile adds nothing.
        QCOMPARE(descreve(doc), QStringLiteral("e|{12}A[img 40x30]{12}B[img 2x5]{12}C[img 3x12]{12}D"));
        QTextBlock b = doc.begin();
        // The image is the second fragment of the first block, right after A, and its format's
        // name is the resource key.
        const QTextImageFormat f = b.begin().operator++().fragment().charFormat().toImageFormat();
        const QImage img = doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
        // The stored resource is the decoded image at its pixel size (4x3), not the displayed
        // 40x30.
        QCOMPARE(img.size(), QSize(4, 3));
        QCOMPARE(img.pixelColor(0, 0), QColor(Qt::red));
    }

    // Input without an RTF header is taken as plain text. Each CRLF, LF or CR starts a paragraph,
    // a trailing one adds none, and braces or backslashes stay literal.
    void textoSimples_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("linhas") << "<NomeInstituicao>\r\n<CNPJInstituicao>"
                                << "e|<NomeInstituicao>\ne|<CNPJInstituicao>";
        QTest::newRow("final de linha") << "A\nB\n"
                                        << "e|A\ne|B";
        QTest::newRow("linha vazia") << "A\r\rB"
                                     << "e|A\ne|\ne|B";
        QTest::newRow("chaves soltas") << "{a} \\b"
                                       << "e|{a} \\b";
        // Empty input still gives the one empty paragraph every QTextDocument has.
        QTest::newRow("vazio") << ""
                               << "e|";
    }
    void textoSimples() {
        QFETCH(QString, entrada);
        QFETCH(QString, esperado);
        QCOMPARE(le(entrada), esperado);
    }

    void caracteresCrus() {
        // A file carries 8-bit characters in the document's code page; the database gives them
        // already as text.
        QTextDocument doc;
        // Raw 8-bit bytes inside RTF are decoded with \ansicpg. The same document is reused, and
        // each read replaces its content.
        LeitorRtf::le(QByteArray("{\\rtf1\\ansi\\ansicpg1252 A\xe7\xe3o \x80}"), doc);
        QCOMPARE(doc.toRawText(), QStringLiteral("Ação €"));
        // As a QString the characters are already Unicode and are kept, Ω included, even though
        // 1252 lacks it.
        LeitorRtf::le(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252 Ação € Ω}"), doc);
        QCOMPARE(doc.toRawText(), QStringLiteral("Ação € Ω"));
        // Bytes with no RTF header that form valid UTF-8 are read as UTF-8.
        LeitorRtf::le(QByteArray("A\xc3\xa7\xc3\xa3o"), doc);
        QCOMPARE(doc.toRawText(), QStringLiteral("Ação"));
        // Bytes that are not valid UTF-8 are still read, as single-byte characters.
        LeitorRtf::le(QByteArray("A\xe7\xe3o"), doc);
        QCOMPARE(doc.toRawText(), QStringLiteral("Ação"));
        // A leading UTF-8 BOM is skipped before the RTF signature, and, below, before plain text
        // too.
        LeitorRtf::le(QByteArray("\xEF\xBB\xBF{\\rtf1 A\\'e7}"), doc);
        QCOMPARE(doc.toRawText(), QStringLiteral("Aç"));
        LeitorRtf::le(QByteArray("\xEF\xBB\xBF"
                                 "A\xc3\xa7"),
                      doc);
        QCOMPARE(doc.toRawText(), QStringLiteral("Aç"));
    }

    void substituiConteudo() {
        QTextDocument doc;
        doc.setUndoRedoEnabled(true);
        // The second read replaces both earlier paragraphs and leaves undo/redo enabled as it was.
        LeitorRtf::le(QStringLiteral("{\\rtf1 primeiro\\par segundo}"), doc);
        LeitorRtf::le(QStringLiteral("{\\rtf1 outro}"), doc);
        QCOMPARE(descreve(doc), QStringLiteral("e|{12}outro"));
        QVERIFY(doc.isUndoRedoEnabled());
    }
};

COLMEIA_TESTE(TesteLeitorRtf)
#include "TesteLeitorRtf.moc"
