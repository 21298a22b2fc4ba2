/*
 * Checks the ODBC-backed sources. For Access files read through the driver, it covers column
 * types, values, Unicode text, refused query forms and driver errors. For SQL Server, it covers
 * connection texts built by TextoConexaoOdbc::sqlServer, refused field values, and a failed
 * connection traced through FreeTDS. Access tests need the sample files in the shared folder and
 * skip when amostra finds none. Each open goes through abre, which clears the error text first, so
 * every message compared comes from that call alone.
 */
#include "BancoTeste.h"
#include "CursorOdbc.h"
#include "OrigensExternas.h"
#include "TextoConexaoOdbc.h"
#include "TesteMain.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Access files read through mdbtools' ODBC driver (the shared samples, read in place) and the SQL
// Server connection through FreeTDS. There is no SQL Server here: its connection text, the loading of
// its driver, and a refused connection on a closed local port are what can be shown.
class TesteLeitorOdbc : public QObject {
    Q_OBJECT

    static QString amostra(const QString& nome) {
        // Returns the sample's path only when the shared folder is known and the file exists
        // there. An empty result makes the caller skip rather than fail.
        const QString pasta = PastaCompartilhada();
        const QString caminho = pasta.isEmpty() ? QString() : QDir(pasta).filePath(QStringLiteral("testdata/mdb/") + nome);
        return QFile::exists(caminho) ? caminho : QString();
    }

    static std::unique_ptr<CursorOrigem> abre(const DadosConexao& d, const QString& consulta, QString* erro) {
        // Clearing first means a message left by an earlier call cannot satisfy a later
        // comparison.
        erro->clear();
        return abreOrigemExterna(d, consulta, erro);
    }

    static DadosConexao access(const QString& arquivo) {
        DadosConexao d;
        d.tipo = DadosConexao::Access;
        d.banco = arquivo;
        return d;
    }

    // Collects every column of the current row in column order, so a whole row can be compared at
    // once.
    static QVariantList linha(CursorOrigem& c) {
        QVariantList r;
        for (int i = 0; i < c.colunas().size(); ++i)
            r << c.valor(i);
        return r;
    }

private slots:
    void accessTabela1() {
        const QString arquivo = amostra(QStringLiteral("jackcess_testV1997.mdb"));
        if (arquivo.isEmpty())
            QSKIP("../shared/testdata não está nesta máquina");
        QString erro;
        auto c = abre(access(arquivo), QStringLiteral("select * from Table1"), &erro);
        QVERIFY2(c, qPrintable(erro));
        QStringList tipos;
        // Type names come from QMetaType, so "int" and "QString" are compared as text, each joined
        // to its column name.
        for (const ColunaOrigem& col : c->colunas())
            tipos << col.nome + QLatin1Char(':') + QString::fromLatin1(QMetaType(col.tipo).name());
        QCOMPARE(tipos, (QStringList{"A:QString", "B:QString", "C:int", "D:int", "E:int", "F:double", "G:QDateTime",
                                     "H:double", "I:bool"}));
        QCOMPARE(c->colunas().at(0).tamanho, 50);
        QVERIFY(c->proxima());
        // Column H is listed as double, yet its values come back as text with four decimals, as
        // does the second row's 3.5000.
        QCOMPARE(linha(*c), (QVariantList{"a", "b", 0, 0, 0, 0.0, QDateTime(QDate(1981, 12, 12), QTime(0, 0)), "0.0000", false}));
        QVERIFY(c->proxima());
        // Money stays exact text; the double is the driver's.
        QCOMPARE(linha(*c), (QVariantList{"abcdefg", "hijklmnop", 2, 222, 333333333, 444.555,
                                          QDateTime(QDate(1974, 9, 21), QTime(0, 0)), "3.5000", true}));
        QVERIFY(!c->proxima());
        QCOMPARE(c->erro(), QString());
    }

    void accessCondicao() {
        const QString arquivo = amostra(QStringLiteral("jackcess_testV1997.mdb"));
        if (arquivo.isEmpty())
            QSKIP("../shared/testdata não está nesta máquina");
        QString erro;
        // The simple WHERE condition passes the query check, and of the two rows only the second
        // has E above 100.
        auto c = abre(access(arquivo), QStringLiteral("select A, E from Table1 where E > 100"), &erro);
        QVERIFY2(c, qPrintable(erro));
        QVERIFY(c->proxima());
        QCOMPARE(linha(*c), (QVariantList{"abcdefg", 333333333}));
        QVERIFY(!c->proxima());
    }

    // Texts that Windows-1252 cannot hold come whole, as Unicode; the long one passes the reader's block size.
    void accessUnicode_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("texto");
        QTest::newRow("finlandês") << 2 << QStringLiteral("ääkkösiä");
        QTest::newRow("cirílico") << 3 << QStringLiteral("Мир");
        QTest::newRow("grego") << 4
                               << QString::fromUtf16(u"\u03F0\u03B1\u1F76 \u03C4\u1F79\u03C4' \u1F10\u03B3\u1F7C \u039A\u1F7B\u03F0\u03BB\u03C9\u03C0\u03B1");
        QTest::newRow("japonês") << 5 << QStringLiteral("漢字仮名交じり文");
    }
    void accessUnicode() {
        QFETCH(int, id);
        QFETCH(QString, texto);
        const QString arquivo = amostra(QStringLiteral("jackcess_testUnicodeCompV2003.mdb"));
        if (arquivo.isEmpty())
            QSKIP("../shared/testdata não está nesta máquina");
        QString erro;
        auto c = abre(access(arquivo), QStringLiteral("select * from [Table]"), &erro);
        QVERIFY2(c, qPrintable(erro));
        QMap<int, QString> lidos;
        // All rows are read into a map by id first, so each data row checks one id against the
        // same full read. A missing id yields an empty string and fails.
        while (c->proxima())
            lidos[c->valor(0).toInt()] = c->valor(1).toString();
        QCOMPARE(c->erro(), QString());
        QCOMPARE(lidos.value(id), texto);
        // The row of every Latin-1 character, whole, to its last one: the 255 characters of the column.
        QCOMPARE(lidos.value(8).size(), 255);
        QVERIFY(lidos.value(8).endsWith(QStringLiteral("ýþÿ")));
    }

    // x.mdb does not exist, so each refusal must come from the check on the query or the path,
    // before any file is opened.
    void accessRecusas_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("mensagem");
        const QString a = QStringLiteral("A consulta de origem não pode ser lida pelo driver do Access: ");
        const QString b = QStringLiteral(". Ele aceita apenas SELECT de uma tabela, com condições simples no WHERE.");
        QTest::newRow("order by") << "x.mdb" << "select A from Table1 order by A" << a + "ORDER BY não é aceito" + b;
        QTest::newRow("group by") << "x.mdb" << "select A from Table1 group by A" << a + "GROUP BY não é aceito" + b;
        QTest::newRow("join") << "x.mdb" << "select * from Table1 inner join Table2 on Table1.A = Table2.column1"
                              << a + "JOIN não é aceito" + b;
        QTest::newRow("duas tabelas") << "x.mdb" << "select Table1.A from Table1, Table2 where A = 'x'"
                                      << a + "mais de uma tabela no FROM não é aceito" + b;
        QTest::newRow("subconsulta") << "x.mdb" << "select A from Table1 where E in (select E from Table2)"
                                     << a + "subconsultas não são aceitas" + b;
        QTest::newRow("não é select") << "x.mdb" << "delete from Table1" << a + "ela não começa com SELECT" + b;
        // A second statement after ';' is reported with the subquery message, not one of its own.
        QTest::newRow("duas instruções") << "x.mdb" << "select A from Table1; select B from Table1"
                                         << a + "subconsultas não são aceitas" + b;
        // The path goes into the driver's connection text, where ';' separates keywords, so it is
        // refused with its own message before any driver is loaded.
        QTest::newRow("ponto e vírgula no caminho") << "/dados/a;b/x.mdb" << "select A from Table1"
                                                    << "O caminho do arquivo Access \"/dados/a;b/x.mdb\" contém \";\", que o "
                                                       "driver do Access não aceita. Renomeie o arquivo ou a pasta.";
    }
    void accessRecusas() {
        QFETCH(QString, arquivo);
        QFETCH(QString, consulta);
        QFETCH(QString, mensagem);
        QString erro;
        QVERIFY(!abre(access(arquivo), consulta, &erro));
        QCOMPARE(erro, mensagem);
    }

    // Words of the refused forms inside texts and bracketed names are data, not clauses.
    void accessPalavrasEmTexto() {
        const QString arquivo = amostra(QStringLiteral("jackcess_testV1997.mdb"));
        if (arquivo.isEmpty())
            QSKIP("../shared/testdata não está nesta máquina");
        QString erro;
        // Both rows differ from the literal, so both come back. The words inside the quotes and
        // the bracketed column name must not trigger the ORDER BY or JOIN refusals.
        auto c = abre(access(arquivo), QStringLiteral("select [A] from Table1 where A <> 'order by, join'"), &erro);
        QVERIFY2(c, qPrintable(erro));
        int n = 0;
        while (c->proxima())
            ++n;
        QCOMPARE(n, 2);
    }

    void accessErroDoDriver() {
        const QString arquivo = amostra(QStringLiteral("jackcess_testV1997.mdb"));
        if (arquivo.isEmpty())
            QSKIP("../shared/testdata não está nesta máquina");
        QString erro;
        // Nada is not a table in the sample. The driver's own message comes back after a fixed
        // prefix.
        QVERIFY(!abre(access(arquivo), QStringLiteral("select * from Nada"), &erro));
        QVERIFY2(erro.startsWith(QStringLiteral("Erro na consulta de origem: ")), qPrintable(erro));
    }

    void textoSqlServer_data() {
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("porta");
        QTest::addColumn<QString>("texto");
        // Every value is wrapped in braces, and the text always ends with the same fixed keywords.
        // The port appears bare, trimmed, and only when one is given.
        const QString fim = QStringLiteral("TDS_Version=7.3;ClientCharset=UTF-8;");
        QTest::newRow("simples") << "srv" << "sa" << "pw" << ""
                                 << "DRIVER={FreeTDS};SERVER={srv};DATABASE={base};UID={sa};PWD={pw};" + fim;
        // " 1433 " has its spaces trimmed, giving PORT=1433.
        QTest::newRow("porta") << "10.0.0.5" << "sa" << "pw" << " 1433 "
                               << "DRIVER={FreeTDS};SERVER={10.0.0.5};PORT=1433;DATABASE={base};UID={sa};PWD={pw};" + fim;
        // The C++ escape leaves one backslash, which is kept as is inside the braces.
        QTest::newRow("instância") << "srv\\SQLEXPRESS" << "sa" << "pw" << ""
                                   << "DRIVER={FreeTDS};SERVER={srv\\SQLEXPRESS};DATABASE={base};UID={sa};PWD={pw};" + fim;
        // An opening brace and semicolons inside braces stay data. Only a closing brace could end
        // the value early, and that case is refused in sqlServerRecusado.
        QTest::newRow("senha com chave aberta") << "srv" << "sa" << "x;SERVER=mau;PWD={y" << ""
                                                << "DRIVER={FreeTDS};SERVER={srv};DATABASE={base};UID={sa};"
                                                   "PWD={x;SERVER=mau;PWD={y};" + fim;
        // An empty password still appears, as PWD={}.
        QTest::newRow("usuário com ponto e vírgula") << "srv" << "sa;PORT=1" << "" << ""
                                                     << "DRIVER={FreeTDS};SERVER={srv};DATABASE={base};UID={sa;PORT=1};PWD={};" + fim;
    }
    void textoSqlServer() {
        QFETCH(QString, servidor);
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(QString, porta);
        QFETCH(QString, texto);
        DadosConexao d;
        d.tipo = DadosConexao::SqlServer;
        d.servidor = servidor;
        d.usuario = usuario;
        d.senha = senha;
        d.porta = porta;
        d.banco = QStringLiteral("base");
        QString erro;
        QCOMPARE(TextoConexaoOdbc::sqlServer(d, &erro), texto);
        QCOMPARE(erro, QString());
    }

    // What no quoting can carry is refused before any driver sees it; the password is never shown.
    void sqlServerRecusado_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        // The port message quotes the value it refuses. The brace message names only the field, so
        // a refused password is never repeated.
        const QString porta = QStringLiteral("A porta \"%1\" do servidor SQL Server não é válida.");
        const QString chave = QStringLiteral("O campo %1 da conexão SQL Server não pode conter \"}\".");
        QTest::newRow("porta texto") << "porta" << "abc" << porta.arg("abc");
        // Both 0 and 70000 are refused, as is a port that carries extra keywords.
        QTest::newRow("porta zero") << "porta" << "0" << porta.arg("0");
        QTest::newRow("porta grande") << "porta" << "70000" << porta.arg("70000");
        QTest::newRow("porta com mais campos") << "porta" << "1433;SERVER=mau" << porta.arg("1433;SERVER=mau");
        QTest::newRow("senha que fecha a chave") << "senha" << "x};SERVER=mau;{" << chave.arg("senha");
        QTest::newRow("usuário que fecha a chave") << "usuario" << "sa};PORT={2" << chave.arg("usuário");
        QTest::newRow("servidor que fecha a chave") << "servidor" << "srv};PORT=2;{" << chave.arg("servidor");
        QTest::newRow("banco que fecha a chave") << "banco" << "b}" << chave.arg("banco de dados");
    }
    void sqlServerRecusado() {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        DadosConexao d;
        d.tipo = DadosConexao::SqlServer;
        d.servidor = QStringLiteral("srv");
        d.usuario = QStringLiteral("sa");
        d.banco = QStringLiteral("base");
        // Only the named field takes the bad value, while the others keep valid ones, so the
        // message can come from that field alone.
        if (campo == QLatin1String("porta"))
            d.porta = valor;
        else if (campo == QLatin1String("senha"))
            d.senha = valor;
        else if (campo == QLatin1String("usuario"))
            d.usuario = valor;
        else if (campo == QLatin1String("servidor"))
            d.servidor = valor;
        else
            d.banco = valor;
        QString erro;
        // The open is refused before any driver is reached, returning null with the reason.
        QVERIFY(!abre(d, QStringLiteral("select 1"), &erro));
        QCOMPARE(erro, mensagem);
    }

    // FreeTDS loads and tries the server it was given: with fields that try to add keywords, it still
    // goes to 127.0.0.1 on the closed port 1 (its trace shows where), and the refusal comes back as a
    // message, not a hang.
    void sqlServerPortaFechada() {
        // FreeTDS writes its trace to the file named by TDSDUMP. The variable is set just before
        // the open and removed right after, so later tests do not trace.
        QTemporaryDir dir;
        const QString rastro = dir.filePath(QStringLiteral("tds.log"));
        qputenv("TDSDUMP", rastro.toLocal8Bit());
        DadosConexao d;
        d.tipo = DadosConexao::SqlServer;
        d.servidor = QStringLiteral("127.0.0.1");
        d.porta = QStringLiteral("1");
        // User, password and database each try to add SERVER or PORT keywords. Port 1 on the
        // loopback address is the only target the trace may show.
        d.usuario = QStringLiteral("sa;PORT=2;{");
        d.senha = QStringLiteral("x{;SERVER=10.9.9.9;PORT=3;{");
        d.banco = QStringLiteral("base;SERVER=10.9.9.9;PORT=4");
        QString erro;
        auto c = abre(d, QStringLiteral("select 1"), &erro);
        qunsetenv("TDSDUMP");
        QVERIFY(!c);
        // The error must not carry any fragment of the password.
        QVERIFY2(erro.startsWith(QStringLiteral("Não foi possível conectar à base de origem: [FreeTDS]")), qPrintable(erro));
        QVERIFY2(!erro.contains(QStringLiteral("x{")), qPrintable(erro));
        QFile f(rastro);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QStringList destinos;
        // Each trace line containing "Connecting to " is kept from that phrase on, dropping the
        // start of the line, and repeated attempts at one target count once.
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.contains("Connecting to "))
                destinos << QString::fromLatin1(l.mid(l.indexOf("Connecting to ")));
        destinos.removeDuplicates();
        QCOMPARE(destinos, QStringList{QStringLiteral("Connecting to 127.0.0.1 port 1")});
    }

    void driverAusente() {
        QString erro;
        // The connection text names a driver that is not installed. The message must name the
        // label given, "Nenhum", and then open a parenthesis for the loader's reason.
        QVERIFY(!CursorOdbc::abre(QStringLiteral("Nenhum"), QStringLiteral("DRIVER={ColmeiaSemDriver};"),
                                  QStringLiteral("select 1"), 2, &erro));
        QVERIFY2(erro.startsWith(QStringLiteral("O driver ODBC \"Nenhum\" não pôde ser carregado (")), qPrintable(erro));
    }
};

COLMEIA_TESTE(TesteLeitorOdbc)
#include "TesteLeitorOdbc.moc"
