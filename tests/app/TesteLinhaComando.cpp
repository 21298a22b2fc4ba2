/*
 * Runs the built program as a separate process, each time with a fresh temporary folder as its
 * home, and checks its exit code and printed text. Usage errors must end with code 2 and leave no
 * BD/COLMEIA.FDB in that folder. That shows arguments are checked before any database is opened.
 * The schema command must create that file and succeed when run again. Failed connections, to a
 * file that is not a database or to an unknown server named in COLMEIA.ini, must exit non-zero,
 * and the bad file must keep its bytes.
 */
#include "Esquema.h"
#include "ProgramaTeste.h"
#include "TesteMain.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// The program without a display: version, help, the schema command and the arguments every command checks.
class TesteLinhaComando : public QObject {
    Q_OBJECT

    using Saida = SaidaPrograma;
    // Every call starts a new process with casa as its home folder. Nothing passes between calls
    // except what that folder holds, which is why a second schema run finds the file the first one
    // made.
    static Saida roda(const QStringList& args, const QString& casa) { return RodaPrograma(args, casa); }

private slots:
    void initTestCase() {
        // Without COLMEIA_BIN set, as when run outside CTest, the whole class is skipped rather
        // than failed.
        if (qEnvironmentVariable("COLMEIA_BIN").isEmpty())
            QSKIP("COLMEIA_BIN não definido: rode pelo CTest");
    }

    void versaoEAjuda() {
        QTemporaryDir casa;
        const Saida v = roda({"--version"}, casa.path());
        QCOMPARE(v.codigo, 0);
        // Only the prefix is checked, so any 1.x version passes; the full text is printed on
        // failure.
        QVERIFY2(v.texto.startsWith("COLMEIA 1."), qPrintable(v.texto));
        const Saida h = roda({"--help"}, casa.path());
        QCOMPARE(h.codigo, 0);
        QVERIFY(h.texto.contains("colmeia schema"));
        // An unknown command is a usage error: exit code 2, the name echoed back, and no database
        // file created.
        const Saida x = roda({"inexistente"}, casa.path());
        QCOMPARE(x.codigo, 2);
        QVERIFY(x.texto.contains("Comando desconhecido: inexistente"));
        QVERIFY(!QFile::exists(casa.filePath("BD/COLMEIA.FDB")));
    }

    // The dashboard's command is reached from the command line; without a file it only shows its usage.
    void painelSemArquivo() {
        QTemporaryDir casa;
        const Saida p = roda({"painel"}, casa.path());
        QCOMPARE(p.codigo, 2);
        QVERIFY2(p.texto.contains("colmeia painel --xlsx ARQUIVO"), qPrintable(p.texto));
        QVERIFY(!QFile::exists(casa.filePath("BD/COLMEIA.FDB")));
    }

    // Usages on the left, every description from one column on, nothing wider than a terminal.
    void ajudaEmColunas() {
        QTemporaryDir casa;
        const Saida h = roda({"--help"}, casa.path());
        QCOMPARE(h.codigo, 0);
        const QStringList linhas = h.texto.split('\n');
        QSet<qsizetype> colunas;
        // The help must contain one description line for each command, and each description must
        // start at the same column, so the set built below must end with one entry. For example,
        // if one description sat at column 32 and the rest at 30, the set would hold two values
        // and the comparison would fail.
        for (const char* descricao : {"abre o programa", "mostra esta ajuda", "mostra a versão do programa",
                                      "cria ou atualiza", "lista os relatórios", "exporta a definição",
                                      "importa uma definição", "gera o relatório ID", "importa a tabela CNAE"}) {
            const auto linha = std::find_if(linhas.cbegin(), linhas.cend(),
                                            [&](const QString& l) { return l.contains(QString::fromUtf8(descricao)); });
            QVERIFY2(linha != linhas.cend(), descricao);
            colunas << linha->indexOf(QString::fromUtf8(descricao));
        }
        QCOMPARE(colunas.size(), 1);
        // Every line, including blank ones produced by the split, must fit in 79 characters.
        for (const QString& l : linhas)
            QVERIFY2(l.size() <= 79, qPrintable(l));
        QVERIFY(h.texto.contains("colmeia reports"));
    }

    // Ids are INTEGER columns: a larger number would reach the database cut down to another row's id.
    void idForaDoIntervalo_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("mensagem");
        // Report numbers start at 1, while context values take the whole signed 32-bit range, so
        // the two messages state different intervals.
        const QString relatorio = QStringLiteral("Número de relatório fora do intervalo (1 a 2147483647): ");
        const QString contexto = QStringLiteral("Valor fora do intervalo (-2147483648 a 2147483647): ");
        // 4294967298 is 2^32 + 2: cut to 32 bits it would become 2, the report id that the context
        // rows below use.
        QTest::newRow("report") << QStringList{"report", "4294967298", "--pdf", "a.pdf"} << relatorio + "4294967298";
        QTest::newRow("report, um alem do maior") << QStringList{"report", "2147483648", "--txt", "a.txt"}
                                                  << relatorio + "2147483648";
        // Twenty digits do not fit even in 64 bits; the message must still echo the digits exactly
        // as typed.
        QTest::newRow("report, alem de 64 bits") << QStringList{"report", "99999999999999999999", "--pdf", "a.pdf"}
                                                 << relatorio + "99999999999999999999";
        QTest::newRow("report-export") << QStringList{"report-export", "4294967298", "a.zip"} << relatorio + "4294967298";
        // An option placed before the id must not change which argument is read as the id.
        QTest::newRow("report-export depois de --replace") << QStringList{"report-export", "--replace", "4294967298", "a.zip"}
                                                           << relatorio + "4294967298";
        QTest::newRow("contexto") << QStringList{"report", "2", "--pdf", "a.pdf", "--IDPESSOA", "4294967298"}
                                  << contexto + "--IDPESSOA 4294967298";
        QTest::newRow("contexto negativo") << QStringList{"report", "2", "--pdf", "a.pdf", "--IDCAIXA", "-2147483649"}
                                           << contexto + "--IDCAIXA -2147483649";
        // Text that is not a whole number is reported as an unknown option or invalid value, not
        // as out of range, and is echoed in full, spaces included.
        QTest::newRow("contexto nao numerico") << QStringList{"report", "2", "--pdf", "a.pdf", "--IDNOTA", "3 or 1=1"}
                                               << "Opção desconhecida ou valor inválido: --IDNOTA 3 or 1=1";
    }
    void idForaDoIntervalo() {
        QFETCH(QStringList, args);
        QFETCH(QString, mensagem);
        QTemporaryDir casa;
        const Saida s = roda(args, casa.path());
        QCOMPARE(s.codigo, 2);
        QVERIFY2(s.texto.contains(mensagem), qPrintable(s.texto));
        // Refused before the database is opened.
        QVERIFY(!QFile::exists(casa.filePath("BD/COLMEIA.FDB")));
    }

    void criaEAtualizaEsquema() {
        QTemporaryDir casa;
        const Saida s = roda({"schema"}, casa.path());
        QCOMPARE(s.codigo, 0);
        // A fresh home must end at the program's own schema version.
        QVERIFY2(s.texto.contains(QStringLiteral("Versão do esquema: %1").arg(Esquema::versaoPrograma())), qPrintable(s.texto));
        QVERIFY(QFile::exists(casa.filePath("BD/COLMEIA.FDB")));
        // A second run on the existing file must also succeed.
        const Saida de_novo = roda({"schema"}, casa.path());
        QCOMPARE(de_novo.codigo, 0);
        // Any extra argument after schema is a usage error.
        QCOMPARE(roda({"schema", "sobra"}, casa.path()).codigo, 2);
    }

    void falhas() {
        QTemporaryDir casa;
        // A 20000-byte file of 'x' stands where the database is expected. The program must fail to
        // connect and must leave those bytes as they were, as the comparison below checks.
        QDir().mkpath(casa.filePath("BD"));
        QFile f(casa.filePath("BD/COLMEIA.FDB"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(20000, 'x'));
        f.close();
        const Saida s = roda({"schema"}, casa.path());
        QVERIFY(s.codigo != 0);
        QVERIFY2(s.texto.contains("Falha ao conectar ao banco de dados"), qPrintable(s.texto));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray(20000, 'x'));

        QTemporaryDir outra;
        QFile ini(outra.filePath("COLMEIA.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The .invalid top-level domain is reserved and never resolves, so connecting to this
        // server must fail.
        ini.write("[Config]\r\nServidor=servidor-inexistente.invalid\r\n");
        ini.close();
        const Saida r = roda({"schema"}, outra.path());
        QVERIFY(r.codigo != 0);
        QVERIFY(r.texto.contains("Falha ao conectar"));
    }
};

COLMEIA_TESTE(TesteLinhaComando)
#include "TesteLinhaComando.moc"
