/*
 * End-to-end tests of the report-export and report-import commands, run as a separate program
 * process against the test's own folder and database. colmeia() writes a minimal configuration if
 * none exists, closes the test's connection with TDM::reinicia and starts the program with
 * COLMEIA_HOME set to the test folder. It then clears the configured server and reconnects, so
 * each call must finish before the test queries the database again. Results are judged by exit
 * code and merged console text: 0 on success, 1 for a failed operation, 2 for a usage error.
 */
#include "BancoTeste.h"
#include "DiscoCheio.h"
#include "DefinicaoTeste.h"
#include "Sessao.h"
#include "Sql.h"
#include "TDM.h"
#include "TesteMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Saida {
    // Exit code, or -1 when the process did not exit normally.
    int codigo;
    QString texto;
};

// Runs the program on the test's own folder and database (the test's connection is closed meanwhile:
// the embedded engine opens a file from one process at a time).
Saida colmeia(BancoTeste& banco, const QStringList& args) {
    QFile ini(sessao().arquivoConfig());
    // An existing configuration file is left as it is; only a missing one gets the empty Servidor
    // entry.
    if (!ini.exists() && ini.open(QIODevice::WriteOnly))
        ini.write("[Config]\nServidor=\n");
    ini.close();
    // Closing the connection must happen before the child starts, because the database file can be
    // open from only one process.
    TDM::reinicia();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("COLMEIA_HOME"), banco.pasta());
    p.setProcessEnvironment(env);
    // Standard output and errors are merged so that messages checked by the tests are found
    // wherever the program writes them.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(qEnvironmentVariable("COLMEIA_BIN"), args);
    p.waitForFinished(120000);
    const Saida s{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
    // The server setting is cleared before reconnecting, so the test's own connection reopens on
    // the local database file.
    sessao().config.Servidor.clear();
    dm().conecta();
    return s;
}

} // namespace

class TesteComandosRelatorio : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Without the built program at COLMEIA_BIN every test here would fail, so the whole class
        // is skipped instead.
        if (!QFile::exists(qEnvironmentVariable("COLMEIA_BIN")))
            QSKIP("o programa colmeia não foi construído (COLMEIA_BIN)");
    }

    // Export, then import over the existing report: refused without --replace, done with it.
    void exportaEImporta() {
        BancoTeste banco;
        SemRelatorios();
        const qint64 id = CriaRelatorioTeste();
        QTemporaryDir fora;
        const QString pacote = fora.filePath(QStringLiteral("socios.zip"));

        Saida s = colmeia(banco, {QStringLiteral("report-export"), QString::number(id), pacote});
        QVERIFY2(s.codigo == 0, qPrintable(s.texto));
        QVERIFY(QFile::exists(pacote));
        // A second export to the same path must refuse with code 1 and point to --replace rather
        // than overwrite.
        s = colmeia(banco, {QStringLiteral("report-export"), QString::number(id), pacote});
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.texto.contains(QStringLiteral("--replace")), qPrintable(s.texto));
        s = colmeia(banco, {QStringLiteral("report-export"), QString::number(id), pacote, QStringLiteral("--replace")});
        QVERIFY2(s.codigo == 0, qPrintable(s.texto));

        s = colmeia(banco, {QStringLiteral("report-import"), pacote});
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.texto.contains(QStringLiteral("--replace")), qPrintable(s.texto));
        // Changes the stored sql so that a successful replace can be seen restoring the packed
        // value, which begins with "select".
        Sql::executa(QStringLiteral("update relatorios set sql = 'mudou' where id = ?"), {id});
        s = colmeia(banco, {QStringLiteral("report-import"), pacote, QStringLiteral("--replace")});
        QVERIFY2(s.codigo == 0, qPrintable(s.texto));
        QVERIFY(Sql::valor(QStringLiteral("select sql from relatorios where id = ?"), {id}).toString().startsWith(QStringLiteral("select")));
        // Importing with --replace updates the existing report instead of adding a second one.
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from relatorios")).toInt(), 1);

        Sql::executa(QStringLiteral("delete from relatorios"));
        s = colmeia(banco, {QStringLiteral("report-import"), pacote});
        QVERIFY2(s.codigo == 0, qPrintable(s.texto));
        // With the store empty, the import recreates all seven objects of the CriaRelatorioTeste
        // report.
        QCOMPARE(Sql::valor(QStringLiteral("select count(*) from relobjetos")).toInt(), 7);
    }

    // The archive on a full disk: a non-zero code, the reason, no partial archive; and a file of the
    // user's named like the packed definition, beside the archive, is left alone.
    void exportaSemEspaco() {
        DiscoCheio disco;
        if (!disco.montado())
            QSKIP("montar um tmpfs exige permissão de administrador");
        // A user file is placed beside the archive under the name the packed definition would use,
        // before the disk is filled.
        const QString rel = disco.caminho(QStringLiteral("socios.rel"));
        QFile meu(rel);
        QVERIFY(meu.open(QIODevice::WriteOnly));
        meu.write("meu arquivo");
        meu.close();
        disco.enche();
        BancoTeste banco;
        SemRelatorios();
        const qint64 id = CriaRelatorioTeste();
        const Saida s = colmeia(banco, {QStringLiteral("report-export"), QString::number(id), disco.caminho(QStringLiteral("socios.zip"))});
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.texto.contains(QStringLiteral("Não foi possível gravar o arquivo")), qPrintable(s.texto));
        // Only the user's file remains: the failed export left no partial archive and did not
        // replace or remove that file.
        QCOMPARE(disco.arquivos(), QStringList{QStringLiteral("socios.rel")});
        QVERIFY(meu.open(QIODevice::ReadOnly));
        QCOMPARE(meu.readAll(), QByteArray("meu arquivo"));
    }

    void erros_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("mensagem");
        // Argument errors end with code 2 and the usage text; a failed operation ends with code 1
        // and its reason.
        QTest::newRow("exporta sem arquivo") << QStringList{QStringLiteral("report-export"), QStringLiteral("1")} << 2 << QStringLiteral("uso:");
        QTest::newRow("exporta id inválido") << QStringList{QStringLiteral("report-export"), QStringLiteral("x"), QStringLiteral("a.zip")} << 2 << QStringLiteral("uso:");
        QTest::newRow("exporta sem .zip") << QStringList{QStringLiteral("report-export"), QStringLiteral("1"), QStringLiteral("a.rel")} << 2 << QStringLiteral("uso:");
        QTest::newRow("relatório inexistente") << QStringList{QStringLiteral("report-export"), QStringLiteral("999"), QStringLiteral("@/a.zip")} << 1 << QStringLiteral("Relatório não encontrado");
        QTest::newRow("importa arquivo ausente") << QStringList{QStringLiteral("report-import"), QStringLiteral("@/nao.zip")} << 1 << QStringLiteral("não encontrado");
        QTest::newRow("importa sem arquivo") << QStringList{QStringLiteral("report-import")} << 2 << QStringLiteral("uso:");
    }
    // Wrong arguments and failures end with a non-zero code and say why.
    void erros() {
        QFETCH(QStringList, args);
        QFETCH(int, codigo);
        QFETCH(QString, mensagem);
        BancoTeste banco;
        QTemporaryDir fora;
        for (QString& a : args)
            a.replace(QLatin1Char('@'), fora.path());
        const Saida s = colmeia(banco, args);
        QCOMPARE(s.codigo, codigo);
        QVERIFY2(s.texto.contains(mensagem), qPrintable(s.texto));
    }
};

COLMEIA_TESTE(TesteComandosRelatorio)
#include "TesteComandosRelatorio.moc"
