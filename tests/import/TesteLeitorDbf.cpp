/*
 * Checks the dBase-family table reader by opening tables through the import engine's entry point
 * and comparing row counts, decoded cell values, field layouts and error texts with known results.
 * Sample tables come from a shared test-data folder, and each test that needs one skips when the
 * folder or file is missing. amostras walks every row to count rows and pick out one cell. resumos
 * checks header fields against text summaries, memoDbase83 checks one record against a list
 * written out by another reader, and falhas checks error messages. dbase7 builds a table byte by
 * byte in a temporary directory.
 */
#include "BancoTeste.h"
#include "CursorDbf.h"
#include "OrigensExternas.h"
#include "TabelaDbf.h"
#include "TesteLeitorDbfArquivo.h"
#include "TesteMain.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The dBase-family reader over real tables written by other programs (read in place, never
// changed) and over small tables the test writes for damage the samples do not show.
class TesteLeitorDbf : public QObject {
    Q_OBJECT

    static QString amostra(const QString& nome) {
        // An empty shared folder yields an empty path, which callers treat as "samples absent";
        // with an empty nome the result is the sample folder itself, which resumos_data relies on.
        const QString pasta = PastaCompartilhada();
        return pasta.isEmpty() ? QString() : QDir(pasta).filePath(QStringLiteral("testdata/dbf/") + nome);
    }

    // Returns empty both when the shared folder is unknown and when the file is not there, so
    // every caller needs only one isEmpty check before QSKIP.
    static QString amostraExigida(const QString& nome) {
        const QString caminho = amostra(nome);
        if (caminho.isEmpty() || !QFile::exists(caminho))
            return {};
        return caminho;
    }

    // Opens through the one entry the import engine uses.
    static std::unique_ptr<CursorOrigem> abre(const QString& arquivo, const QString& filtro = {},
                                              const QString& codificacao = {}, QString* erro = nullptr) {
        // The connection record is reused for files: banco carries the table path and servidor
        // carries the encoding name, where empty leaves the choice to the reader.
        DadosConexao d;
        d.tipo = DadosConexao::Dbf;
        d.banco = arquivo;
        d.servidor = codificacao;
        QString e;
        auto c = abreOrigemExterna(d, filtro, &e);
        // The error text is copied out even on success, so callers see an empty string when
        // opening worked.
        if (erro)
            *erro = e;
        return c;
    }

    // Linear search by exact name; returns the first match, or -1 so the caller can fail with the
    // field name instead of indexing out of range.
    static int indice(const CursorOrigem& c, const QString& nome) {
        const auto cols = c.colunas();
        for (int i = 0; i < cols.size(); ++i)
            if (cols[i].nome == nome)
                return i;
        return -1;
    }

private slots:
    // Each row gives a table, an encoding (empty means the reader chooses), the expected number of
    // live rows, a zero-based row index, a field and the expected value, whose type matters as
    // much as its content.
    void amostras_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("codificacao");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("valor");
        // Deleted records are not rows: "Deleted Guy" never shows, and PYACFL has 30 of its 45 deleted.
        QTest::newRow("people primeira") << "dbfread_people.dbf" << "" << 2 << 0 << "NAME" << QVariant("Alice");
        QTest::newRow("people data") << "dbfread_people.dbf" << "" << 2 << 1 << "BIRTHDATE" << QVariant(QDate(1980, 11, 12));
        QTest::newRow("people última") << "dbfread_people.dbf" << "" << 2 << 1 << "NAME" << QVariant("Bob");
        QTest::newRow("PYACFL") << "yortus_PYACFL.DBF" << "" << 15 << 0 << "AFHRPW" << QVariant("2.92308");
        QTest::newRow("PYACFL data") << "yortus_PYACFL.DBF" << "" << 15 << 0 << "AFCRDA" << QVariant(QDate(1999, 3, 25));
        // Unmarked: CP850.
        QTest::newRow("f5 cp850") << "dbase_f5.dbf" << "" << 975 << 0 << "COMN" << QVariant("baix penedès");
        QTest::newRow("f5 cp850 ofício") << "dbase_f5.dbf" << "" << 975 << 0 << "OFIC" << QVariant("químic prof sec");
        QTest::newRow("f5 nome do Firebird") << "dbase_f5.dbf" << "DOS850" << 975 << 0 << "COMN" << QVariant("baix penedès");
        // The user's pick wins: the same byte read as Windows-1252.
        QTest::newRow("f5 outra escolhida") << "dbase_f5.dbf" << "WIN1252" << 975 << 0 << "COMN" << QVariant("baix penedŠs");
        QTest::newRow("f5 número") << "dbase_f5.dbf" << "" << 975 << 0 << "NFC1" << QVariant(qlonglong(133));
        // A QVariant built from a bare QDate metatype is a null date, so a blank date field must
        // come back as a typed null, not as an empty string.
        QTest::newRow("f5 data vazia") << "dbase_f5.dbf" << "" << 975 << 0 << "DATB" << QVariant(QMetaType(QMetaType::QDate));
        QTest::newRow("02 foxbase") << "dbase_02.dbf" << "" << 9 << 0 << "LAST" << QVariant("Stegman");
        // Numeric fields of this kind come back as text keeping the stored digits, so "6.000"
        // keeps its trailing zeros.
        QTest::newRow("02 decimais") << "dbase_02.dbf" << "" << 9 << 0 << "PAYRATE" << QVariant("6.000");
        QTest::newRow("03 exato") << "dbase_03.dbf" << "" << 14 << 0 << "Std_Dev" << QVariant("0.897088");
        QTest::newRow("03 data") << "dbase_03.dbf" << "" << 14 << 0 << "Date_Visit" << QVariant(QDate(2005, 7, 12));
        QTest::newRow("30 texto") << "dbase_30.dbf" << "" << 34 << 0 << "CAPTION" << QVariant("Ear & Ernie Wedding 1942");
        QTest::newRow("30 memo") << "dbase_30.dbf" << "" << 34 << 0 << "COPYRIGHT"
                                 << QVariant("All rights belong to the PastPerfect Museum.");
        QTest::newRow("30 data e hora") << "dbase_30.dbf" << "" << 34 << 0 << "UPDATED"
                                        << QVariant(QDateTime(QDate(2006, 4, 20), QTime(17, 13, 5)));
        QTest::newRow("30 lógico") << "dbase_30.dbf" << "" << 34 << 0 << "WEBINCLUDE" << QVariant(false);
        QTest::newRow("30 nulo") << "dbase_30.dbf" << "" << 34 << 0 << "ACQVALUE" << QVariant(QMetaType(QMetaType::Double));
        QTest::newRow("31 moeda") << "dbase_31.dbf" << "" << 77 << 0 << "UNITPRICE" << QVariant("18.0000");
        QTest::newRow("31 inteiro") << "dbase_31.dbf" << "" << 77 << 0 << "UNITSINSTO" << QVariant(39);
        QTest::newRow("32 varchar") << "dbase_32.dbf" << "" << 1 << 0 << "NAME" << QVariant("Bad Meets Evil");
        QTest::newRow("83 texto") << "dbase_83.dbf" << "" << 67 << 0 << "NAME" << QVariant("Assorted Petits Fours");
        QTest::newRow("83 N19") << "dbase_83.dbf" << "" << 67 << 0 << "ID" << QVariant("87");
        QTest::newRow("8b float") << "dbase_8b.dbf" << "" << 10 << 0 << "FLOAT" << QVariant("1.234567890123460000");
        QTest::newRow("8b memo") << "dbase_8b.dbf" << "" << 10 << 0 << "MEMO" << QVariant("First memo\r\n");
        QTest::newRow("fpt maiúsculo") << "dbfread_memotest.dbf" << "" << 2 << 0 << "MEMO" << QVariant("Alice memo");
        QTest::newRow("vfp memo") << "yortus_vfp9_30_memo.dbf" << "" << 2 << 1 << "MEMO" << QVariant("Memo of record 3");
        QTest::newRow("vfp bloco 1") << "yortus_vfp9_memo_bs1.dbf" << "" << 5 << 0 << "CODE" << QVariant("a1");
        QTest::newRow("vfp moeda") << "yortus_dbase_currency.dbf" << "" << 2 << 0 << "UP" << QVariant("350.0000");
        // Marked as nothing, written in Big5: the user's pick decodes it.
        QTest::newRow("big5 escolhido") << "yortus_dbase_not_latin1.dbf" << "Big5" << 1 << 0 << QStringLiteral("地址")
                                        << QVariant(QStringLiteral("台北縣永和"));
    }
    void amostras() {
        QFETCH(QString, arquivo);
        QFETCH(QString, codificacao);
        QFETCH(int, linhas);
        QFETCH(int, linha);
        QFETCH(QString, campo);
        QFETCH(QVariant, valor);
        const QString caminho = amostraExigida(arquivo);
        if (caminho.isEmpty())
            QSKIP("../shared/testdata não está nesta máquina");
        QString erro;
        auto c = abre(caminho, {}, codificacao, &erro);
        QVERIFY2(c, qPrintable(erro));
        const int col = indice(*c, campo);
        QVERIFY2(col >= 0, qPrintable(campo));
        QVariant lido;
        int n = 0;
        // The whole table is read even after the wanted row, so the row count covers
        // deleted-record skipping and any error raised by a later record.
        while (c->proxima()) {
            if (n == linha)
                lido = c->valor(col);
            ++n;
        }
        // The reader signals failure by ending proxima early, so an empty erro is what separates a
        // clean end from a stop on bad data.
        QCOMPARE(c->erro(), QString());
        QCOMPARE(n, linhas);
        // Checking typeId first stops a value of the wrong type from passing, for example the text
        // "87" against the number 87.
        QCOMPARE(lido.typeId(), valor.typeId());
        QCOMPARE(lido, valor);
    }

    // Each *_summary.txt: the record count of the header and every field's name, type and length.
    void resumos_data() {
        QTest::addColumn<QString>("resumo");
        // With an empty name this is the sample folder itself.
        const QString pasta = amostra({});
        if (pasta.isEmpty() || !QFileInfo(pasta).isDir()) {
            // One row with an empty path makes resumos report a skip instead of running no rows at
            // all.
            QTest::newRow("sem amostras") << QString();
            return;
        }
        for (const QString& r : QDir(pasta).entryList({QStringLiteral("*_summary.txt")}))
            QTest::newRow(qPrintable(r)) << QDir(pasta).filePath(r);
    }
    void resumos() {
        QFETCH(QString, resumo);
        if (resumo.isEmpty())
            QSKIP("../shared/testdata não está nesta máquina");
        QFile f(resumo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(f.readAll());
        // A summary names its table after "Database:" and the header's record count after
        // "Records:"; a missing count reads as 0.
        const QString tabela = QRegularExpression(QStringLiteral("Database: (\\S+)")).match(texto).captured(1);
        const int registros = QRegularExpression(QStringLiteral("Records: (\\d+)")).match(texto).captured(1).toInt();
        QStringList esperados;
        // A field line is name, one-character type, length and decimal count; the decimal count is
        // matched but not kept, since the comparison uses only name, type and length.
        const QRegularExpression linha(QStringLiteral("^(\\S+)\\s+(\\S)\\s+(\\d+)\\s+\\d+\\s*$"),
                                       QRegularExpression::MultilineOption);
        for (auto it = linha.globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(2) != QLatin1String("0")) // _NullFlags is the table's own bookkeeping
                esperados << m.captured(1) + QLatin1Char(' ') + m.captured(2) + QLatin1Char(' ') + m.captured(3);
        }
        QVERIFY(!esperados.isEmpty());

        // The table named in the summary is looked up next to the summary file.
        QFile dbf(QFileInfo(resumo).dir().filePath(tabela));
        QVERIFY(dbf.open(QIODevice::ReadOnly));
        TabelaDbf t;
        QVERIFY2(t.abre(&dbf, {}), qPrintable(t.erro()));
        QStringList lidos;
        // Built in the same "name type length" form as esperados so the two lists compare in
        // header order.
        for (const CampoDbf& c : t.campos())
            lidos << c.nome + QLatin1Char(' ') + QLatin1Char(c.tipo) + QLatin1Char(' ') + QString::number(c.tamanho);
        QCOMPARE(lidos, esperados);
        QCOMPARE(t.registros(), qint64(registros));

        // Every row reads, memos included.
        QString erro;
        // The second open goes through the engine entry so every record and its memos are decoded,
        // not just the header read by TabelaDbf.
        auto c = abre(dbf.fileName(), {}, {}, &erro);
        QVERIFY2(c, qPrintable(erro));
        while (c->proxima()) {
        }
        QCOMPARE(c->erro(), QString());
    }

    // dbase_83 against its record 0 as another reader wrote it down.
    void memoDbase83() {
        const QString caminho = amostraExigida(QStringLiteral("dbase_83.dbf"));
        if (caminho.isEmpty())
            QSKIP("../shared/testdata não está nesta máquina");
        QFile yml(amostra(QStringLiteral("dbase_83_record_0.yml")));
        QVERIFY(yml.open(QIODevice::ReadOnly));
        QStringList esperados;
        // Only list items starting with two spaces, a dash and a space count; all other lines are
        // skipped.
        for (const QByteArray& l : yml.readAll().split('\n')) {
            if (!l.startsWith("  - "))
                continue;
            QString v = QString::fromUtf8(l.mid(4));
            // A double-quoted value loses its quotes and has its escaped \r and \n turned into
            // real control characters; a single-quoted value only loses its quotes.
            if (v.startsWith(QLatin1Char('"')))
                v = v.mid(1, v.size() - 2).replace(QLatin1String("\\r"), QLatin1String("\r")).replace(QLatin1String("\\n"), QLatin1String("\n"));
            else if (v.startsWith(QLatin1Char('\'')))
                v = v.mid(1, v.size() - 2);
            esperados << v;
        }
        auto c = abre(caminho);
        QVERIFY(c);
        QVERIFY(c->proxima());
        // The dump must have one entry per column, so a column missing from either side fails here
        // before any value is compared.
        QCOMPARE(esperados.size(), c->colunas().size());
        for (int i = 0; i < esperados.size(); ++i) {
            const QVariant v = c->valor(i);
            bool numero = false;
            const double d = esperados[i].toDouble(&numero);
            // Booleans compare as the words true and false, numbers in non-text columns compare as
            // doubles so formatting differences such as trailing zeros do not matter, and
            // everything else compares as text.
            if (v.typeId() == QMetaType::Bool)
                QCOMPARE(v.toBool() ? QStringLiteral("true") : QStringLiteral("false"), esperados[i]);
            else if (numero && c->colunas()[i].tipo != QMetaType::QString)
                QCOMPARE(v.toString().toDouble(), d);
            else
                QCOMPARE(v.toString(), esperados[i]);
        }
    }

    // The abre column says whether opening should succeed: a missing memo file or an unknown
    // encoding fails at open, while a bad value only shows up when its record is read.
    void falhas_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("codificacao");
        QTest::addColumn<bool>("abre");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("memo faltando") << "dbase_83_missing_memo.dbf" << "" << false
                                       << "O arquivo de memorandos da tabela \"dbase_83_missing_memo.dbf\" "
                                          "(dbase_83_missing_memo.dbt ou dbase_83_missing_memo.fpt) não foi encontrado.";
        QTest::newRow("memo do dBase 7 faltando") << "dbase_8c.dbf" << "" << false
                                                  << "O arquivo de memorandos da tabela \"dbase_8c.dbf\" "
                                                     "(dbase_8c.dbt ou dbase_8c.fpt) não foi encontrado.";
        QTest::newRow("data inválida") << "dbfread_invalid_value.dbf" << "" << true
                                       << "A tabela \"dbfread_invalid_value.dbf\" não pode ser lida: valor inválido "
                                          "no registro 1, campo BIRTHDATE: \"NotAYear\".";
        QTest::newRow("codificação desconhecida") << "dbfread_people.dbf" << "klingon" << false
                                                  << "A tabela \"dbfread_people.dbf\" não pode ser lida: a codificação "
                                                     "\"klingon\" não é conhecida.";
    }
    void falhas() {
        QFETCH(QString, arquivo);
        QFETCH(QString, codificacao);
        QFETCH(bool, abre);
        QFETCH(QString, mensagem);
        const QString caminho = amostraExigida(arquivo);
        if (caminho.isEmpty())
            QSKIP("../shared/testdata não está nesta máquina");
        QString erro;
        // Qualified because the QFETCH above declares a local bool named abre that hides the
        // static helper.
        auto c = TesteLeitorDbf::abre(caminho, {}, codificacao, &erro);
        QCOMPARE(bool(c), abre);
        if (c) {
            // When the open succeeds, the error is expected on the first record, so proxima
            // returns false and erro holds the message.
            QVERIFY(!c->proxima());
            erro = c->erro();
            QVERIFY(!c->proxima()); // stays at the error
        }
        QCOMPARE(erro, mensagem);
    }

    // dBase 7: 48-byte field descriptors, the driver named in the header, integers and doubles stored
    // big-endian with the sign bit flipped.
    void dbase7() {
        // Builds a 48-byte field descriptor with the name at offset 0, the type letter at 32 and
        // the length at 33.
        const auto campo = [](const QByteArray& nome, char tipo, int tamanho) {
            QByteArray d(48, '\0');
            d.replace(0, nome.size(), nome);
            d[32] = tipo;
            d[33] = char(tamanho);
            return d;
        };
        // Writes the low bytes of v most significant first, for example be(0x80000001, 4) gives 80
        // 00 00 01.
        const auto be = [](quint64 v, int bytes) {
            QByteArray r;
            for (int i = bytes - 1; i >= 0; --i)
                r += char((v >> (8 * i)) & 0xFF);
            return r;
        };
        QByteArray t(68, '\0');
        // Version byte 0x04, then 2 records at offset 4, a header length of 68 + 4*48 + 1 = 261 at
        // offset 8 (fixed part, four descriptors, terminator), and a record length of 1 + 4 + 10 +
        // 8 + 4 = 27 at offset 10 (deletion flag plus the four fields).
        t[0] = char(0x04);
        qToLittleEndian<quint32>(2, t.data() + 4);
        qToLittleEndian<quint16>(quint16(68 + 4 * 48 + 1), t.data() + 8);
        qToLittleEndian<quint16>(quint16(1 + 4 + 10 + 8 + 4), t.data() + 10);
        // The driver name goes in the header; no encoding is passed to abre, so the accented names
        // in the expected list depend on the reader taking its code page from here.
        t.replace(32, 8, "DB850PT0");
        t += campo("ID", '+', 4) + campo("NOME", 'C', 10) + campo("PRECO", 'O', 8) + campo("QTD", 'I', 4) + '\x0D';
        // A leading space marks a live record. With the sign bit flipped, 0x80000001 reads as 1
        // and 0x7FFFFFFB as 0xFFFFFFFB, which is -5; the double 0xC029000000000000 reads as
        // 0x4029000000000000, which is 12.5.
        t += ' ' + be(0x80000001u, 4) + QByteArray("Fran\x87" "a    ") + be(0xC029000000000000ull, 8) + be(0x7FFFFFFBu, 4);
        // 0x80000000 reads as 0; for the negative double every bit is inverted, so
        // 0x3FFFFFFFFFFFFFFF becomes 0xC000000000000000, which is -2.0.
        t += ' ' + be(0x80000002u, 4) + QByteArray("Jo\xC6o      ") + be(0x3FFFFFFFFFFFFFFFull, 8) + be(0x80000000u, 4);
        QTemporaryDir dir;
        const QString arquivo = gravaArquivo(dir.filePath(QStringLiteral("d7.dbf")), t);
        QString erro;
        auto c = abre(arquivo, {}, {}, &erro);
        QVERIFY2(c, qPrintable(erro));
        QVariantList lidos;
        while (c->proxima())
            for (int i = 0; i < 4; ++i)
                lidos << c->valor(i);
        QCOMPARE(c->erro(), QString());
        QCOMPARE(lidos, (QVariantList{1, QStringLiteral("França"), 12.5, -5, 2, QStringLiteral("João"), -2.0, 0}));
    }

    void arquivoInexistente() {
        // The temporary directory starts empty, so nada.dbf is never there and only the fixed
        // prefix of the message is checked.
        QTemporaryDir dir;
        QString erro;
        QVERIFY(!abre(dir.filePath(QStringLiteral("nada.dbf")), {}, {}, &erro));
        QVERIFY2(erro.startsWith(QStringLiteral("Não foi possível abrir a tabela")), qPrintable(erro));
    }
};

COLMEIA_TESTE(TesteLeitorDbf)
#include "TesteLeitorDbf.moc"
