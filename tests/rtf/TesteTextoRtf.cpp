/*
 * Tests TextoRtf's helpers. textoSimples turns RTF or plain text into newline-separated text.
 * contemMarca looks for a tag in the readable text regardless of case or format breaks.
 * substituiMarcas replaces tags in a QTextDocument, returning the count, or in RTF text, returning
 * new RTF. Each substitution row runs both ways, and the RTF result is reread with LeitorRtf to
 * give the same description.
 */
#include "DescricaoDocumento.h"
#include "LeitorRtf.h"
#include "TDM.h"
#include "TesteMain.h"
#include "TextoRtf.h"

#include <QTest>

// Registers Marcas as a metatype so QTest data columns can hold it.
Q_DECLARE_METATYPE(TextoRtf::Marcas)

namespace {

// Tag-to-value pairs shared by most substitution rows.
const TextoRtf::Marcas kInstituicao = {
    {QStringLiteral("<NomeInstituicao>"), QStringLiteral("Associação dos Produtores")},
    {QStringLiteral("<CNPJInstituicao>"), QStringLiteral("12.345.678/0001-95")}};

// A body in a document whose default font is Arial.
QString rtf(const char* corpo) {
    // \deff0 makes Arial the base font, so plain runs read as {Arial 12}.
    return QStringLiteral("{\\rtf1\\deff0{\\fonttbl{\\f0 Arial;}}") + QString::fromUtf8(corpo) + u'}';
}

} // namespace

// Plain text of rich text, and tags replaced inside a document keeping its formats (the report
// header fills the institution's name and document number this way).
class TesteTextoRtf : public QObject {
    Q_OBJECT
private slots:
    void textoSimples_data() {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("cabeçalho padrão") << TDM::cabecalhoPadrao() << "<NomeInstituicao>\n<CNPJInstituicao>";
        // Line and paragraph breaks become newlines, the picture adds nothing, and the tab stays.
        QTest::newRow("quebra de linha e imagem")
            << "{\\rtf1 a\\line b{\\pict\\pngblip 89504e470d0a1a0a}\\tab c\\par d\\par}"
            << "a\nb\tc\nd";
        QTest::newRow("texto simples") << "a\r\nb"
                                       << "a\nb";
        QTest::newRow("vazio") << ""
                               << "";
    }
    void textoSimples() {
        QFETCH(QString, rtf);
        QFETCH(QString, esperado);
        QCOMPARE(TextoRtf::textoSimples(rtf), esperado);
    }

    void contemMarca_data() {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("marca");
        QTest::addColumn<bool>("contem");
        QTest::newRow("padrão, nome") << TDM::cabecalhoPadrao() << "<NomeInstituicao>" << true;
        QTest::newRow("padrão, cnpj") << TDM::cabecalhoPadrao() << "<CNPJInstituicao>" << true;
        // Matching ignores case.
        QTest::newRow("outra caixa") << TDM::cabecalhoPadrao() << "<nomeinstituicao>" << true;
        // A tag split by format changes still matches, because the search runs over the text
        // alone.
        QTest::newRow("partida por formatos") << "{\\rtf1 <Nome\\b Institui\\b0 cao>}"
                                              << "<NomeInstituicao>" << true;
        QTest::newRow("ausente") << "{\\rtf1 <NomeInstituicao>}"
                                 << "<CNPJInstituicao>" << false;
        // Text inside a skipped destination is not searched.
        QTest::newRow("só na marcação") << "{\\rtf1{\\*\\x <CNPJInstituicao>}A}"
                                        << "<CNPJInstituicao>" << false;
        // A tag split across paragraphs does not match.
        QTest::newRow("partida entre linhas") << "{\\rtf1 <NomeInsti\\par tuicao>}"
                                              << "<NomeInstituicao>" << false;
    }
    void contemMarca() {
        QFETCH(QString, rtf);
        QFETCH(QString, marca);
        QFETCH(bool, contem);
        QCOMPARE(TextoRtf::contemMarca(rtf, marca), contem);
    }

    void substituiMarcas_data() {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<TextoRtf::Marcas>("marcas");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<int>("trocas");
        QTest::newRow("cabeçalho padrão") << TDM::cabecalhoPadrao() << kInstituicao
                                          << QStringLiteral("e|{Arial 8 b}Associação dos Produtores\n"
                                                            "e|{Arial 8}12.345.678/0001-95")
                                          << 2;
        QTest::newRow("sem levar em conta a caixa")
            << rtf("{\\i <nomeINSTITUICAO>} - <cnpjinstituicao>") << kInstituicao
            << QStringLiteral("e|{Arial 12 i}Associação dos Produtores{Arial 12} - 12.345.678/0001-95") << 2;
        // The inserted value is taken literally and not rescanned, so the CNPJ tag inside it stays
        // and the count is still 2.
        QTest::newRow("valor com marca e símbolos do RTF")
            << TDM::cabecalhoPadrao()
            << TextoRtf::Marcas{{QStringLiteral("<NomeInstituicao>"),
                                 QStringLiteral("{<CNPJInstituicao>} \\b")},
                                {QStringLiteral("<CNPJInstituicao>"), QStringLiteral("123")}}
            << QStringLiteral("e|{Arial 8 b}{<CNPJInstituicao>} \\b\ne|{Arial 8}123") << 2;
        // A tag spanning runs takes the format of its first run and counts once.
        QTest::newRow("marca partida por formatos")
            << rtf("x{\\b\\cf1 <Nome}{\\i Instituicao>}y") << kInstituicao
            << QStringLiteral("e|{Arial 12}x{Arial 12 b}Associação dos Produtores{Arial 12}y") << 1;
        QTest::newRow("várias vezes")
            << rtf("<CNPJInstituicao>/<CNPJInstituicao>\\par <CNPJInstituicao>") << kInstituicao
            << "e|{Arial 12}12.345.678/0001-95/12.345.678/0001-95\ne|{Arial 12}12.345.678/0001-95" << 3;
        // Every CRLF, LF or CR in the value becomes a line break inside the same paragraph, which
        // keeps its centring.
        QTest::newRow("valor de várias linhas")
            << rtf("\\qc <NomeInstituicao>.")
            << TextoRtf::Marcas{{QStringLiteral("<NomeInstituicao>"),
                                 QStringLiteral("um\r\ndois\nTr\u00eas\r")}}
            << QStringLiteral("c|{Arial 12}um↵dois↵Três↵.") << 1;
        // An empty value removes the tag and still counts as one replacement.
        QTest::newRow("valor vazio") << rtf("[<NomeInstituicao>]")
                                     << TextoRtf::Marcas{{QStringLiteral("<NomeInstituicao>"), QString()}}
                                     << "e|{Arial 12}[]" << 1;
        QTest::newRow("sem marcas") << rtf("<Outra>") << kInstituicao << "e|{Arial 12}<Outra>" << 0;
        // An empty tag is skipped and counts no replacement.
        QTest::newRow("marca vazia é ignorada")
            << rtf("a") << TextoRtf::Marcas{{QString(), QStringLiteral("x")}} << "e|{Arial 12}a" << 0;
    }
    void substituiMarcas() {
        QFETCH(QString, rtf);
        QFETCH(TextoRtf::Marcas, marcas);
        QFETCH(QString, esperado);
        QFETCH(int, trocas);
        QTextDocument doc;
        LeitorRtf::le(rtf, doc);
        QCOMPARE(TextoRtf::substituiMarcas(doc, marcas), trocas);
        QCOMPARE(descreve(doc), esperado);

        // The same through RTF text, as the header is stored.
        const QString novo = TextoRtf::substituiMarcas(rtf, marcas);
        // ehRtf confirms that the text output is still RTF.
        QVERIFY(TextoRtf::ehRtf(novo));
        QTextDocument relido;
        LeitorRtf::le(novo, relido);
        QCOMPARE(descreve(relido), esperado);
    }

    void substituiMarcasEscreveAcentos() {
        const QString rtf = TextoRtf::substituiMarcas(TDM::cabecalhoPadrao(), kInstituicao);
        // Non-ASCII characters in the value are written as \' hex escapes.
        QVERIFY(rtf.contains(QStringLiteral("Associa\\'e7\\'e3o dos Produtores")));
        QVERIFY(!rtf.contains(QStringLiteral("<NomeInstituicao>")));
    }
};

COLMEIA_TESTE(TesteTextoRtf)
#include "TesteTextoRtf.moc"
