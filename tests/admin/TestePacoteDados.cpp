#include "BancoTeste.h"
#include "CodigoValor.h"
#include "Erro.h"
#include "PacoteBinario.h"
#include "PacoteDados.h"
#include "PacoteXml.h"
#include "TesteMain.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QtEndian>
#include <QTest>

namespace {

// Strips spaces and newlines before QByteArray::fromHex, so byte tables below can be written in
// spaced groups and split across string pieces.
QByteArray hex(const char* texto) {
    return QByteArray::fromHex(QByteArray(texto).replace(' ', "").replace('\n', ""));
}

// The two-row example of the format notes, in both forms.
PacoteDados exemplo() {
    // Field order here fixes value order: each valores list assigned below gives ID first and NOME
    // second, and QVariant() makes the second row's NOME null.
    PacoteDados p;
    p.adicionaCampo(QStringLiteral("ID"), TipoCampo::Inteiro32);
    p.adicionaCampo(QStringLiteral("NOME"), TipoCampo::Texto, 20);
    p.adicionaLinha().valores = {1, QStringLiteral("Ana")};
    p.adicionaLinha().valores = {2, QVariant()};
    return p;
}

// One field of every type, with a row of ordinary values, a row of nulls and a row of edge values.
PacoteDados todosOsTipos(int tamanhoFoto = 100000) {
    // Nothing is ever assigned to row 1, so it keeps whatever adicionaLinha starts it with; the
    // other rows hold normalized values, so a value read back compares equal to what was stored.
    PacoteDados p;
    struct Def {
        const char* nome;
        TipoCampo tipo;
        int largura;
        QVariant comum, extremo;
    };
    // Filled with i * 7 + i / 256, truncated to char, so the blob is not one repeated byte;
    // tamanhoFoto lets slow tests shrink it.
    QByteArray foto(tamanhoFoto, '\0');
    for (int i = 0; i < foto.size(); ++i)
        foto[i] = static_cast<char>(i * 7 + i / 256);
    // largura is passed as the field width (0 where the type takes none); comum fills row 0 and
    // extremo fills row 2.
    const QList<Def> defs = {
        {"I8", TipoCampo::Inteiro8, 0, 12, -128},
        {"I16", TipoCampo::Inteiro16, 0, -1234, 32767},
        {"I32", TipoCampo::Inteiro32, 0, 123456, std::numeric_limits<qint32>::min()},
        {"I64", TipoCampo::Inteiro64, 0, Q_INT64_C(-9876543210), std::numeric_limits<qint64>::max()},
        {"U8", TipoCampo::Natural8, 0, 200, 255},
        {"U16", TipoCampo::Natural16, 0, 60000, 0},
        {"U32", TipoCampo::Natural32, 0, Q_INT64_C(4000000000), Q_INT64_C(4294967295)},
        {"ATIVO", TipoCampo::Logico, 0, true, false},
        {"PESO", TipoCampo::Real, 0, 0.1, -1.5e300},
        {"VALOR", TipoCampo::Dinheiro, 0, 1234.56, 0.0},
        {"EXATO", TipoCampo::BCD, 15, QStringLiteral("-12345.678"), QStringLiteral("999999999999.999")},
        {"FORMATADO", TipoCampo::BCDFormatado, 9, QStringLiteral("0.001"), QStringLiteral("-999999.999")},
        {"NASCIMENTO", TipoCampo::Data, 0, QDate(2024, 1, 15), QDate(1, 1, 1)},
        {"HORA", TipoCampo::Hora, 0, QTime(13, 45, 30, 250), QTime(23, 59, 59, 999)},
        {"MOMENTO", TipoCampo::DataHora, 0, QDateTime(QDate(1995, 2, 2), QTime(1, 5, 3)),
         QDateTime(QDate(1899, 12, 30), QTime(0, 0, 0, 1))},
        {"MOMENTOSQL", TipoCampo::DataHoraSQL, 0, QDateTime(QDate(2023, 7, 9), QTime(8, 7, 6, 5)),
         QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59))},
        {"NOME", TipoCampo::Texto, 40, QStringLiteral("José da Conceição – “ç”"), QString()},
        {"OBSERVACAO", TipoCampo::Texto, 300, QString(299, QLatin1Char('x')), QStringLiteral("€")},
        {"UF", TipoCampo::TextoFixo, 2, QStringLiteral("PR"), QStringLiteral("S")},
        {"UNICODE", TipoCampo::TextoLargo, 40, QStringLiteral("Ωμέγα 漢字"), QString()},
        {"TEXTO", TipoCampo::Memo, 0, QStringLiteral("linha 1\r\nlinha 2\ttab & <tag> \"aspas\""), QString()},
        {"TEXTOLARGO", TipoCampo::MemoLargo, 0, QStringLiteral("Ωμέγα\nsegunda"), QString()},
        {"FOTO", TipoCampo::Binario, 0, foto, QByteArray()},
        {"CHAVE", TipoCampo::BytesFixos, 4, QByteArray("\x01\x02\x03\x04", 4), QByteArray(4, '\0')},
    };
    for (const Def& d : defs)
        p.adicionaCampo(QString::fromLatin1(d.nome), d.tipo, d.largura);
    // adicionaCampo takes no decimal count, so the two BCD fields get theirs afterwards, before
    // any value is normalized against the field.
    p.campos[p.indice(QStringLiteral("EXATO"))].decimais = 3;
    p.campos[p.indice(QStringLiteral("FORMATADO"))].decimais = 3;
    for (int r = 0; r < 3; ++r)
        p.adicionaLinha();
    // i indexes both defs and campos because the fields were added in defs order.
    for (int i = 0; i < defs.size(); ++i) {
        p.linhas[0].valores[i] = NormalizaValorPacote(p.campos[i], defs[i].comum);
        p.linhas[2].valores[i] = NormalizaValorPacote(p.campos[i], defs[i].extremo);
    }
    // Gives the edge row a row state of its own, so each round trip also has to carry estado.
    p.linhas[2].estado = 4;
    return p;
}

} // namespace

// Each private slot is run by QTest; a slot ending in _data supplies the rows for the slot of the
// same name without the suffix.
class TestePacoteDados : public QObject {
    Q_OBJECT
private slots:
    // The example of the format notes is written byte for byte in both forms, and read back.
    void exemploConhecido() {
        // Adjacent string pieces join into one table, so the grouping into pieces is only for
        // reading.
        const QByteArray binario = hex("96 19 E0 BD 01 00 00 00 18 00 00 00 02 00 02 00 00 00 03 00 00 00 3E 00"
                                       "02 49 44 04 00 01 00 00 00 00 00"
                                       "04 4E 4F 4D 45 01 00 49 00 00 00 01 00 05 57 49 44 54 48 02 00 02 00 14 00"
                                       "00 00"
                                       "00 00 01 00 00 00 03 41 6E 61"
                                       "00 04 02 00 00 00");
        const QByteArray xml = "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                               "<FIELD attrname=\"ID\" fieldtype=\"i4\"/><FIELD attrname=\"NOME\" fieldtype=\"string\" "
                               "WIDTH=\"20\"/></FIELDS><PARAMS/></METADATA><ROWDATA><ROW ID=\"1\" NOME=\"Ana\"/>"
                               "<ROW ID=\"2\"/></ROWDATA></DATAPACKET>";
        const PacoteDados p = exemplo();
        // Both sides go through toHex(' '), so a failing compare prints two readable byte lists
        // instead of raw bytes.
        QCOMPARE(p.grava(PacoteDados::Formato::Binario).toHex(' '), binario.toHex(' '));
        QCOMPARE(p.grava(PacoteDados::Formato::Xml), xml);
        // Reading from either form must give a table equal to the one built in code, so both
        // comparisons depend on PacoteDados equality covering fields and rows.
        QCOMPARE(PacoteDados::le(binario), p);
        QCOMPARE(PacoteDados::le(xml), p);
    }

    void valoresConhecidos_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("data") << int(TipoCampo::Data) << QVariant(QDate(2024, 1, 15)) << hex("54 46 0B 00");
        QTest::newRow("data base") << int(TipoCampo::Data) << QVariant(QDate(1899, 12, 30)) << hex("5A 95 0A 00");
        QTest::newRow("hora") << int(TipoCampo::Hora) << QVariant(QTime(13, 45, 30, 250)) << hex("8A C5 F3 02");
        QTest::newRow("data e hora") << int(TipoCampo::DataHora)
                                     << QVariant(QDateTime(QDate(1995, 2, 2), QTime(1, 5, 3)))
                                     << hex("00 0C DB C6 B5 9D CC 42");
        QTest::newRow("real") << int(TipoCampo::Real) << QVariant(2.0) << hex("00 00 00 00 00 00 00 40");
        QTest::newRow("lógico") << int(TipoCampo::Logico) << QVariant(true) << hex("01 00");
        QTest::newRow("bcd") << int(TipoCampo::BCD) << QVariant(QStringLiteral("-12.5")) << hex("05 82 01 25 00");
    }
    // Values sit in the record as the format notes give them.
    void valoresConhecidos() {
        QFETCH(int, tipo);
        QFETCH(QVariant, valor);
        QFETCH(QByteArray, bytes);
        PacoteDados p;
        // Only the BCD row gets a width, 5, and two decimals; the other types are added with width
        // 0.
        p.adicionaCampo(QStringLiteral("V"), TipoCampo(tipo), tipo == int(TipoCampo::BCD) ? 5 : 0);
        if (tipo == int(TipoCampo::BCD))
            p.campos[0].decimais = 2;
        p.adicionaLinha().valores = {valor};
        const QByteArray b = p.grava(PacoteDados::Formato::Binario);
        // With one field and one row the value is the last thing written, so the last bytes.size()
        // bytes of the file are exactly its stored form.
        QCOMPARE(b.right(bytes.size()).toHex(' '), bytes.toHex(' '));
        // The value le returns is compared with the normalized input, not the raw QVariant,
        // because the stored form can differ in type from what the data row supplied.
        QCOMPARE(PacoteDados::le(b).linhas[0].valores[0], NormalizaValorPacote(p.campos[0], valor));
    }

    void estadosDosCampos_data() {
        QTest::addColumn<int>("campos");
        QTest::addColumn<QList<int>>("nulos");
        QTest::addColumn<QByteArray>("estados");
        QTest::newRow("1 campo") << 1 << QList<int>{0} << hex("01");
        QTest::newRow("4 campos") << 4 << QList<int>{3} << hex("40");
        QTest::newRow("5 campos") << 5 << QList<int>{4} << hex("00 01");
        QTest::newRow("13 campos") << 13 << QList<int>{12} << hex("00 00 00 01");
        // Worked from the rule above: field 2 takes bits 4–5 and field 3 bits 6–7, so byte 0 is
        // 0x10 | 0x40 = 0x50; fields 4 and 5 take bits 0 and 2 of byte 1, giving 0x05.
        QTest::newRow("6 campos") << 6 << QList<int>{2, 3, 4, 5} << hex("50 05");
    }
    // Two bits per field, low bits first, one for null.
    void estadosDosCampos() {
        QFETCH(int, campos);
        QFETCH(QList<int>, nulos);
        QFETCH(QByteArray, estados);
        PacoteDados p;
        // All fields are Inteiro8, so each non-null value takes exactly one byte, which makes the
        // file length predictable.
        for (int i = 0; i < campos; ++i)
            p.adicionaCampo(QStringLiteral("C%1").arg(i), TipoCampo::Inteiro8);
        LinhaPacote& l = p.adicionaLinha();
        for (int i = 0; i < campos; ++i)
            if (!nulos.contains(i))
                l.valores[i] = 0;
        const QByteArray b = p.grava(PacoteDados::Formato::Binario);
        // Reads the little-endian 16-bit value at offset 22 and uses it as the start of the row
        // data; the null bits begin one byte after that start.
        const int inicio = qFromLittleEndian<quint16>(b.constData() + 22);
        QCOMPARE(b.mid(inicio + 1, estados.size()).toHex(' '), estados.toHex(' '));
        // Checks that the row holds nothing else: the byte at the start, the null-bit bytes, then
        // one byte per non-null field. With 13 fields, 26 bits need 4 bytes, so the size is inicio
        // + 1 + 4 + 12.
        QCOMPARE(b.size(), inicio + 1 + estados.size() + campos - nulos.size());
    }

    void idaEVolta_data() {
        QTest::addColumn<int>("formato");
        QTest::newRow("binário") << int(PacoteDados::Formato::Binario);
        QTest::newRow("xml") << int(PacoteDados::Formato::Xml);
    }
    // Every type, null and not null, comes back equal, and saving again gives the same bytes.
    void idaEVolta() {
        QFETCH(int, formato);
        const auto f = PacoteDados::Formato(formato);
        const PacoteDados p = todosOsTipos();
        const QByteArray primeiro = p.grava(f);
        const PacoteDados lido = PacoteDados::le(primeiro);
        QCOMPARE(lido.campos.size(), p.campos.size());
        // Fields and then values are compared one at a time before the whole-table check, so a
        // failure names the field and row; the shown value is cut to 40 characters because FOTO
        // holds 100000 bytes.
        for (int i = 0; i < p.campos.size(); ++i)
            QVERIFY2(lido.campos[i] == p.campos[i], qPrintable(p.campos[i].nome));
        for (int r = 0; r < p.linhas.size(); ++r) {
            QCOMPARE(lido.linhas[r].estado, p.linhas[r].estado);
            for (int i = 0; i < p.campos.size(); ++i)
                QVERIFY2(lido.linhas[r].valores[i] == p.linhas[r].valores[i],
                         qPrintable(QStringLiteral("%1 linha %2: %3").arg(p.campos[i].nome).arg(r).arg(
                             lido.linhas[r].valores[i].toString().left(40))));
        }
        QVERIFY(lido == p);
        // Saving what was read must reproduce the first file byte for byte, not just an equal
        // table.
        QCOMPARE(lido.grava(f), primeiro);
    }

    // A table read from one form and written in the other reads back the same.
    void entreFormas() {
        const PacoteDados p = todosOsTipos();
        const PacoteDados doXml = PacoteDados::le(p.grava(PacoteDados::Formato::Xml));
        // XML-to-binary is judged by bytes: the table that went through XML must save to the same
        // binary as the original.
        QCOMPARE(doXml.grava(PacoteDados::Formato::Binario), p.grava(PacoteDados::Formato::Binario));
    }

    // What a file carries that this program does not use survives reading and saving again.
    void preservaOQueNaoConhece() {
        PacoteDados p = exemplo();
        // Properties, packet properties, tamanhoBinario, outrosAtributos, versaoMaior, inalterados
        // and a row estado are set here only to be carried through. The test demands that the file
        // saved from the table read back equals the first save.
        p.campos[0].propriedades = {{"SUBTYPE", 1, 0x49, hex("08 41 75 74 6F 69 6E 63 00")},
                                    {"ORIGIN", 1, 0x8049, hex("03 61 62 00")}};
        p.campos[1].tamanhoBinario = 2;
        p.campos[1].outrosAtributos = 0x10;
        p.propriedadesBinarias = {{"LCID", 4, 0x01, hex("16 04 00 00")},
                                  {"PRIMARY_KEY", 2, 0x82, hex("01 00 00 00 01 00")}};
        p.versaoMaior = 2;
        p.linhas[1].inalterados = {1};
        p.linhas[1].estado = 8;
        const QByteArray b = p.grava(PacoteDados::Formato::Binario);
        const PacoteDados lido = PacoteDados::le(b);
        QCOMPARE(lido.grava(PacoteDados::Formato::Binario), b);
        // inalterados is also checked directly, so an equal byte result alone does not stand for
        // it.
        QCOMPARE(lido.linhas[1].inalterados, QList<int>{1});
    }

    // Every cut of a valid packet is refused with a clear error, never a crash.
    void arquivoCortado() {
        // A 300-byte blob keeps the file short, because the loop parses every prefix from 0 bytes
        // up to one byte short of the whole file.
        const QByteArray b = todosOsTipos(300).grava(PacoteDados::Formato::Binario);
        for (int n = 0; n < b.size(); ++n) {
            try {
                PacoteDados::le(b.left(n));
                QFAIL(qPrintable(QStringLiteral("aceitou %1 de %2 bytes").arg(n).arg(b.size())));
            } catch (const Erro& e) {
                // An Erro with empty text counts as a failure; any other exception or a crash
                // stops the test.
                QVERIFY(!e.texto().isEmpty());
            }
        }
    }

    // Bytes changed at random give a table or an Erro, nothing else.
    void bytesTrocados() {
        // A fixed seed makes the 3000 mutations per form the same on every run, so a failure can
        // be repeated.
        QRandomGenerator g(20240115);
        for (const auto f : {PacoteDados::Formato::Binario, PacoteDados::Formato::Xml}) {
            const QByteArray original = todosOsTipos(40).grava(f);
            for (int k = 0; k < 3000; ++k) {
                QByteArray b = original;
                // bounded(1, 4) yields 1 to 3, so each copy has one to three bytes replaced at
                // random positions with random values.
                for (int t = g.bounded(1, 4); t > 0; --t)
                    b[g.bounded(b.size())] = static_cast<char>(g.bounded(256));
                try {
                    PacoteDados::le(b);
                } catch (const Erro&) {
                }
            }
        }
    }

    void arquivosInvalidos_data() {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<QString>("mensagem");
        // The same leading 12 bytes start every binary case, so each case differs only in what
        // follows.
        const QByteArray cab = hex("96 19 E0 BD 01 00 00 00 18 00 00 00");
        QTest::newRow("vazio") << QByteArray() << QStringLiteral("não é um pacote");
        QTest::newRow("texto qualquer") << QByteArray("nome;valor\n1;2") << QStringLiteral("não é um pacote");
        QTest::newRow("só a assinatura") << hex("96 19 E0 BD") << QStringLiteral("danificado");
        QTest::newRow("registros demais")
            << cab + hex("01 00 FF FF FF FF 03 00 00 00 24 00 01 41 04 00 01 00 00 00 00 00 00 00")
            << QStringLiteral("não cabem");
        QTest::newRow("blob além do fim")
            << cab + hex("01 00 01 00 00 00 03 00 00 00 24 00 01 41 04 00 4B 00 00 00 00 00 00 00 00 00 FF FF FF 7F 41")
            << QStringLiteral("além do fim");
        QTest::newRow("tipo desconhecido")
            << cab + hex("01 00 00 00 00 00 03 00 00 00 24 00 01 41 04 00 3F 00 00 00 00 00 00 00")
            << QStringLiteral("tipo de campo desconhecido");
        QTest::newRow("aninhado")
            << cab + hex("01 00 00 00 00 00 03 00 00 00 24 00 01 41 01 00 0E 05 00 00 00 00 00 00")
            << QStringLiteral("aninhados");
        QTest::newRow("propriedade enorme")
            << cab + hex("01 00 00 00 00 00 03 00 00 00 24 00 01 41 04 00 01 00 00 00 01 00 01 50 04 00 82 00 FF FF FF FF")
            << QStringLiteral("além do fim");
        QTest::newRow("data inválida")
            << cab + hex("01 00 01 00 00 00 03 00 00 00 24 00 01 41 08 00 08 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 F0 7F")
            << QStringLiteral("data e hora");
        QTest::newRow("xml sem DATAPACKET") << QByteArray("<?xml version=\"1.0\"?><outro/>") << QStringLiteral("não é um pacote");
        QTest::newRow("xml quebrado") << QByteArray("<DATAPACKET><METADATA><FIELDS><FIELD") << QStringLiteral("XML");
        QTest::newRow("xml tipo desconhecido")
            << QByteArray("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"xyz\"/></FIELDS></METADATA></DATAPACKET>")
            << QStringLiteral("tipo de campo desconhecido");
        QTest::newRow("xml valor inválido")
            << QByteArray("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"i2\"/></FIELDS></METADATA>"
                          "<ROWDATA><ROW A=\"70000\"/></ROWDATA></DATAPACKET>")
            << QStringLiteral("valor inválido no campo A");
        QTest::newRow("xml data inválida")
            << QByteArray("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"date\"/></FIELDS></METADATA>"
                          "<ROWDATA><ROW A=\"20241345\"/></ROWDATA></DATAPACKET>")
            << QStringLiteral("valor inválido no campo A");
    }
    void arquivosInvalidos() {
        QFETCH(QByteArray, dados);
        QFETCH(QString, mensagem);
        try {
            PacoteDados::le(dados);
            QFAIL("o arquivo foi aceito");
        } catch (const Erro& e) {
            // Messages are matched as substrings of e.texto(), so the error text may carry more
            // detail around the expected phrase.
            QVERIFY2(e.texto().contains(mensagem), qPrintable(e.texto()));
        }
    }

    // Older files without a declared encoding carry Windows-1252 text; later ones declare UTF-8.
    void codificacaoDoXml() {
        const QByteArray corpo = "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"N\" fieldtype=\"string\" "
                                 "WIDTH=\"10\"/></FIELDS><PARAMS/></METADATA><ROWDATA><ROW N=\"Jos\xC3\xA9\"/></ROWDATA></DATAPACKET>";
        // Replaces the two-byte UTF-8 letter with a single byte, giving the same document as an
        // older file without an encoding declaration would carry it.
        const QByteArray ansi = QByteArray(corpo).replace("\xC3\xA9", "\xE9");
        // Both documents must yield the same name: the declared UTF-8 one and the undeclared
        // single-byte one.
        QCOMPARE(PacoteDados::le("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>" + corpo).linhas[0].valores[0],
                 QVariant(QStringLiteral("José")));
        QCOMPARE(PacoteDados::le("<?xml version=\"1.0\" standalone=\"yes\"?>" + ansi).linhas[0].valores[0],
                 QVariant(QStringLiteral("José")));
    }

    // A field name that cannot be an XML attribute travels as fieldname beside a made-up attrname.
    void nomeQueNaoEhAtributo() {
        PacoteDados p;
        p.adicionaCampo(QStringLiteral("Valor Total"), TipoCampo::Inteiro32);
        p.adicionaCampo(QStringLiteral("1a"), TipoCampo::Inteiro32);
        p.adicionaLinha().valores = {1, 2};
        const QByteArray xml = p.grava(PacoteDados::Formato::Xml);
        // The space cannot appear in an attribute name, so it becomes an underscore in attrname
        // while fieldname keeps the real name; reading back restores the real name.
        QVERIFY2(xml.contains("attrname=\"Valor_Total\" fieldname=\"Valor Total\""), xml.constData());
        QCOMPARE(PacoteDados::le(xml), p);
    }

    // Fields of one name (two columns of a join) or whose attributes would meet get attributes of their
    // own: a ROW element cannot repeat one.
    void nomesQueSeRepetem() {
        PacoteDados p;
        for (const char* nome : {"ID", "ID", "Valor Total", "Valor_Total"})
            p.adicionaCampo(QString::fromLatin1(nome), TipoCampo::Inteiro32);
        p.adicionaLinha().valores = {1, 2, 3, 4};
        const QByteArray xml = p.grava(PacoteDados::Formato::Xml);
        // A repeat gets the next free attribute by adding a digit: the second ID becomes ID1, and
        // the field really named Valor_Total becomes Valor_Total1 because the spaced name already
        // took Valor_Total.
        QVERIFY2(xml.contains("<ROW ID=\"1\" ID1=\"2\" Valor_Total=\"3\" Valor_Total1=\"4\"/>"), xml.constData());
        const PacoteDados relido = PacoteDados::le(xml);
        // Only the rows are compared whole; the names are checked one by one, and resaving must
        // reproduce the same XML.
        QCOMPARE(relido.linhas, p.linhas);
        QCOMPARE(relido.campos[1].nome, QStringLiteral("ID"));
        QCOMPARE(relido.campos[3].nome, QStringLiteral("Valor_Total"));
        QCOMPARE(relido.grava(PacoteDados::Formato::Xml), xml);
    }

    // Attribute names outside ASCII (allowed in XML, not writable in this ASCII form) still carry their
    // values, and what is saved reads back.
    void atributoNaoAscii() {
        const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                               "<FIELD attrname=\"A\xC3\x87\xC3\x83O\" fieldtype=\"i4\" \xC3\xA9xtra=\"1\"/></FIELDS>"
                               "<PARAMS \xC3\xA9=\"2\" LCID=\"1046\"/></METADATA><ROWDATA><ROW A\xC3\x87\xC3\x83O=\"7\"/></ROWDATA></DATAPACKET>";
        const PacoteDados p = PacoteDados::le(xml);
        QCOMPARE(p.campos[0].nome, QStringLiteral("AÇÃO"));
        // An i4 field comes back from XML as a qint64 value.
        QCOMPARE(p.linhas[0].valores[0], QVariant(qint64(7)));
        const QByteArray gravado = p.grava(PacoteDados::Formato::Xml);
        // Each non-ASCII letter becomes an underscore in attrname, and fieldname carries it as a
        // numeric character reference.
        QVERIFY2(gravado.contains("attrname=\"A__O\" fieldname=\"A&#199;&#195;O\""), gravado.constData());
        // The attributes with non-ASCII names, on FIELD and PARAMS, are not written again; LCID,
        // which is ASCII, remains.
        QVERIFY(gravado.contains("<PARAMS LCID=\"1046\"/>"));
        const PacoteDados relido = PacoteDados::le(gravado);
        QCOMPARE(relido.linhas, p.linhas);
        QCOMPARE(relido.grava(PacoteDados::Formato::Xml), gravado);
    }

    // Control characters that XML 1.0 cannot hold are refused in the XML form (the binary form keeps them).
    void caractereSemFormaEmXml() {
        PacoteDados p;
        p.adicionaCampo(QStringLiteral("TEXTO"), TipoCampo::Memo);
        // The literal is split so that \x01 ends there: written as one piece, the hex escape would
        // also take the following d and e as hex digits.
        p.adicionaLinha().valores = {QStringLiteral("antes\x01" "depois")};
        QCOMPARE(PacoteDados::le(p.grava(PacoteDados::Formato::Binario)), p);
        try {
            p.grava(PacoteDados::Formato::Xml);
            QFAIL("gravou um XML ilegível");
        } catch (const Erro& e) {
            QVERIFY2(e.texto().contains(QStringLiteral("código 1")), qPrintable(e.texto()));
        }
    }

    // A required field must hold a value when the table is saved.
    void obrigatorio() {
        PacoteDados p;
        // The fourth argument marks the field as required; the new row leaves it without a value.
        p.adicionaCampo(QStringLiteral("ID"), TipoCampo::Inteiro32, 0, true);
        p.adicionaLinha();
        for (const auto f : {PacoteDados::Formato::Binario, PacoteDados::Formato::Xml})
            QVERIFY_THROWS_EXCEPTION(Erro, p.grava(f));
        p.linhas[0].valores[0] = 7;
        // Once the value is set, saving succeeds and the required flag survives reading in each
        // form.
        QVERIFY(PacoteDados::le(p.grava(PacoteDados::Formato::Binario)).campos[0].obrigatorio);
        QVERIFY(PacoteDados::le(p.grava(PacoteDados::Formato::Xml)).campos[0].obrigatorio);
    }
};

// COLMEIA_TESTE registers the test class; the moc include after it is needed because a Q_OBJECT
// class is declared in this .cpp file.
COLMEIA_TESTE(TestePacoteDados)
#include "TestePacoteDados.moc"
