/*
 * Builds small dBase tables and memo files in memory, writes them to a temporary folder and opens
 * them through abreOrigemExterna as a Dbf connection. Each data-driven slot pairs a table builder
 * with checks on what the cursor gives back: values read row by row with proxima and valor, and
 * the text left in erro once reading stops. The damage cases start from the same table with memo
 * and alter bytes at known offsets. They expect one exact message, whether the refusal comes at
 * open or during reading.
 */
#include "OrigensExternas.h"
#include "TesteLeitorDbfArquivo.h"
#include "TesteMain.h"

#include <QTemporaryDir>
#include <QTest>
#include <functional>

// Tables and memo files written by the test: memos found whatever the case of their name, exact
// numbers, and damaged input, which must end in a message naming what is wrong, never in a crash, a
// read past the data or rows quietly lost.
class TesteLeitorDbfDanos : public QObject {
    Q_OBJECT

    using Estraga = std::function<void(QByteArray& tabela, QByteArray& memo)>;

    // An empty filter is passed. A refused open is expected to return null, with the reason
    // written to erro.
    static std::unique_ptr<CursorOrigem> abre(const QString& arquivo, QString* erro) {
        DadosConexao d;
        d.tipo = DadosConexao::Dbf;
        d.banco = arquivo;
        return abreOrigemExterna(d, {}, erro);
    }

    // NOME C(8), OBS memo, with two memos in a dBase III .dbt.
    static void tabelaComMemo(QByteArray* tabela, QByteArray* memo) {
        // memoDbase3 starts with a 512-byte header block, so the first text lands at block 1. That
        // text is 28 bytes plus two end marks, padded to 512, so the second text starts at block
        // 2. Those numbers go into OBS as text, left-justified in its 10 bytes. The third row's
        // empty OBS is what the reader must return as null.
        QList<int> blocos;
        *memo = memoDbase3({"primeira nota\r\nsegunda linha", "outra"}, &blocos);
        *tabela = tabelaDbf({{"NOME", 'C', 8}, {"OBS", 'M', 10}},
                            {{{"Ana", QByteArray::number(blocos[0])}}, {{"Bia", QByteArray::number(blocos[1])}},
                             {{"Caio", ""}}},
                            0x83);
    }

private slots:
    // The three rows pair table and memo names that differ only in case. On a case-sensitive file
    // system, the reader has to find the memo without an exact-name match.
    void memoEmQualquerCaixa_data() {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("memo");
        QTest::newRow("minúsculas") << "cad.dbf" << "cad.dbt";
        QTest::newRow("memo maiúsculo") << "cad.dbf" << "CAD.DBT";
        QTest::newRow("tabela maiúscula") << "CAD.DBF" << "Cad.Dbt";
    }
    void memoEmQualquerCaixa() {
        QFETCH(QString, tabela);
        QFETCH(QString, memo);
        QTemporaryDir dir;
        QByteArray t, m;
        tabelaComMemo(&t, &m);
        gravaArquivo(dir.filePath(tabela), t);
        gravaArquivo(dir.filePath(memo), m);
        QString erro;
        auto c = abre(dir.filePath(tabela), &erro);
        QVERIFY2(c, qPrintable(erro));
        QStringList lidos;
        // proxima returning false means either the end or a failure, which is why erro is checked
        // for emptiness right after the loop.
        while (c->proxima())
            lidos << c->valor(0).toString() + QLatin1Char('=') +
                         (c->valor(1).isNull() ? QStringLiteral("<nulo>") : c->valor(1).toString());
        QCOMPARE(c->erro(), QString());
        QCOMPARE(lidos, (QStringList{"Ana=primeira nota\r\nsegunda linha", "Bia=outra", "Caio=<nulo>"}));
    }

    // Each row writes one value into a single N field 18 bytes wide, right-justified by tabelaDbf.
    // The expected results show how such a field is read. With decimals, the value comes back as
    // text with exactly that many places: "12.5" becomes "12.50", "-.5" becomes "-0.50", and a
    // comma counts as the decimal point. With no decimals, it comes back as a qlonglong, and a
    // blank field comes back as a null Double.
    void numeros_data() {
        QTest::addColumn<QByteArray>("escrito");
        QTest::addColumn<int>("decimais");
        QTest::addColumn<QVariant>("lido");
        QTest::newRow("centavos") << QByteArray("12.5") << 2 << QVariant("12.50");
        QTest::newRow("negativo") << QByteArray("-0.07") << 2 << QVariant("-0.07");
        QTest::newRow("sem zero à esquerda") << QByteArray("-.5") << 2 << QVariant("-0.50");
        QTest::newRow("vírgula") << QByteArray("3,25") << 2 << QVariant("3.25");
        // Seventeen significant digits are more than a double holds, so only text kept digit for
        // digit can match.
        QTest::newRow("além de um double") << QByteArray("12345678901234.56") << 2 << QVariant("12345678901234.56");
        QTest::newRow("em branco") << QByteArray("") << 2 << QVariant(QMetaType(QMetaType::Double));
        QTest::newRow("inteiro") << QByteArray("-42") << 0 << QVariant(qlonglong(-42));
        QTest::newRow("inteiro com zeros") << QByteArray("7.00") << 0 << QVariant(qlonglong(7));
    }
    void numeros() {
        QFETCH(QByteArray, escrito);
        QFETCH(int, decimais);
        QFETCH(QVariant, lido);
        QTemporaryDir dir;
        const QString arquivo = gravaArquivo(dir.filePath(QStringLiteral("n.dbf")),
                                             tabelaDbf({{"V", 'N', 18, decimais}}, {{{escrito}}}));
        QString erro;
        auto c = abre(arquivo, &erro);
        QVERIFY2(c, qPrintable(erro));
        QVERIFY2(c->proxima(), qPrintable(c->erro()));
        // QVariant equality can match numbers of different types by value, so the type is compared
        // on its own first; a qlonglong 7 must not pass as a double 7.
        QCOMPARE(c->valor(0).typeId(), lido.typeId());
        QCOMPARE(c->valor(0), lido);
    }

    // Every case edits the bytes made by tabelaComMemo. The fixed header is 32 bytes, with the
    // record count at offset 4, the header size at 8 and the record size at 10. Each field
    // descriptor takes 32 more bytes, with its type at offset 11. Each record is a deletion byte,
    // then NOME in 8 bytes and OBS in 10.
    void danos_data() {
        QTest::addColumn<Estraga>("estraga");
        QTest::addColumn<QString>("mensagem");
        const QString prefixo = QStringLiteral("A tabela \"cad.dbf\" não pode ser lida: ");
        // Ten bytes are fewer than the 32 of the fixed header.
        QTest::newRow("arquivo curto") << Estraga([](QByteArray& t, QByteArray&) { t.truncate(10); })
                                       << prefixo + "o arquivo é curto demais para uma tabela.";
        QTest::newRow("não é tabela") << Estraga([](QByteArray& t, QByteArray&) { t[0] = char(0x99); })
                                      << prefixo + "o primeiro byte (0x99) não é o de uma tabela dBase ou FoxPro.";
        // A header size of 60000 points far past the end of this small file.
        QTest::newRow("cabeçalho além do arquivo")
            << Estraga([](QByteArray& t, QByteArray&) { qToLittleEndian<quint16>(60000, t.data() + 8); })
            << prefixo + "o arquivo termina dentro do cabeçalho.";
        // A record of 5 bytes cannot hold the deletion byte plus the 8 bytes of NOME, so the very
        // first field ends past the record.
        QTest::newRow("campo além do registro")
            << Estraga([](QByteArray& t, QByteArray&) { qToLittleEndian<quint16>(5, t.data() + 10); })
            << prefixo + "o campo NOME passa do fim do registro.";
        QTest::newRow("tipo desconhecido") << Estraga([](QByteArray& t, QByteArray&) { t[32 + 11] = 'X'; })
                                           << prefixo + "o campo NOME é de um tipo que não pode ser lido (X).";
        // The header claims 5 records while only 3 are written. chop removes the closing 0x1A
        // byte, so the data ends exactly after record 3, and the message names record 4 as the
        // first missing one.
        QTest::newRow("registros a menos")
            << Estraga([](QByteArray& t, QByteArray&) { qToLittleEndian<quint32>(5, t.data() + 4); t.chop(1); })
            << prefixo + "o arquivo termina no registro 4 de 5.";
        // indexOf finds NOME in the second record, and OBS starts 8 bytes later. Its 10 bytes
        // become block 9999, far beyond the three blocks of the memo file.
        QTest::newRow("memo além do fim")
            << Estraga([](QByteArray& t, QByteArray&) { t.replace(t.indexOf("Bia") + 8, 10, QByteArray("      9999")); })
            << prefixo + "registro 2, campo OBS: o bloco 9999 fica além do fim do arquivo de memorandos.";
        // This edits the same spot, but the block number is not a number; the message quotes the
        // field without its padding spaces.
        QTest::newRow("bloco de memo ilegível")
            << Estraga([](QByteArray& t, QByteArray&) { t.replace(t.indexOf("Bia") + 8, 10, QByteArray("      x1  ")); })
            << prefixo + "valor inválido no registro 2, campo OBS: \"x1\".";
        // Changes the version byte and overwrites the first eight bytes of block 1, at offset 512,
        // where the first memo starts. The expected message is that this memo runs past the end of
        // the memo file.
        QTest::newRow("memo dBase IV longo demais")
            << Estraga([](QByteArray& t, QByteArray& m) {
                   t[0] = char(0x8B);
                   m.replace(512, 8, QByteArray("\xFF\xFF\x08\x00\xFF\xFF\xFF\x7F", 8));
               })
            << prefixo + "registro 1, campo OBS: o memorando do bloco 1 passa do fim do arquivo de memorandos.";
        // Eight bytes fall short of the 512-byte header block. This message names the memo file
        // instead of using the table prefix.
        QTest::newRow("memo sem cabeçalho") << Estraga([](QByteArray&, QByteArray& m) { m.truncate(8); })
                                            << "O arquivo de memorandos da tabela \"cad.dbf\" não pode ser lido: o "
                                               "arquivo de memorandos é curto demais.";
        // The table is rebuilt without a memo field. The 'T' of the first row is accepted, and the
        // 'x' of the second row is refused.
        QTest::newRow("lógico estranho")
            << Estraga([](QByteArray& t, QByteArray&) {
                   t = tabelaDbf({{"NOME", 'C', 8}, {"OK", 'L', 1}}, {{{"Ana", "T"}}, {{"Bia", "x"}}});
               })
            << prefixo + "valor inválido no registro 2, campo OK: \"x\".";
    }
    void danos() {
        QFETCH(Estraga, estraga);
        QFETCH(QString, mensagem);
        QTemporaryDir dir;
        QByteArray t, m;
        tabelaComMemo(&t, &m);
        estraga(t, m);
        gravaArquivo(dir.filePath(QStringLiteral("cad.dbf")), t);
        gravaArquivo(dir.filePath(QStringLiteral("cad.dbt")), m);
        QString erro;
        auto c = abre(dir.filePath(QStringLiteral("cad.dbf")), &erro);
        // A refusal can come at open or only once rows are read. Draining the cursor and then
        // taking its erro lets one comparison cover both.
        if (c) {
            while (c->proxima()) {
            }
            erro = c->erro();
        }
        QCOMPARE(erro, mensagem);
    }
};

COLMEIA_TESTE(TesteLeitorDbfDanos)
#include "TesteLeitorDbfDanos.moc"
