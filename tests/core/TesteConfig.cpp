/*
 * Checks how the workstation settings are built, read and saved. ConfigArquivo::padrao supplies
 * the defaults, and ConfigArquivo::le fills them in from an INI file parsed by ArquivoIni.
 * ArquivoIni also writes values back, and Sessao resolves the program folder and loads the
 * settings into the session that sessao() returns. Every test starts from a fresh session and
 * works in its own temporary folder, so each case reads only what it wrote. The full-disk case
 * needs a mounted tmpfs and is skipped without one.
 */
#include "ArquivoIni.h"
#include "ConfigArquivo.h"
#include "DiscoCheio.h"
#include "Funcoes.h"
#include "Sessao.h"
#include "TesteMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// The workstation's settings file and the program folder.
class TesteConfig : public QObject {
    Q_OBJECT

    static void escreve(const QString& caminho, const QByteArray& conteudo) {
        // QVERIFY inside a helper returns only from the helper, so a failed open marks the test as
        // failed but the calling test keeps running.
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }

private slots:
    // The session returned by sessao() is changed by tests such as leConfiguracaoDaSessao and
    // defineDecimais, so it is reset before each test to keep those changes out of the next case.
    void init() { Sessao::reinicia(); }

    void padroesSemArquivo() {
        const ConfigArquivo c = ConfigArquivo::padrao("D:\\APP\\");
        QCOMPARE(c.PathBanco, QStringLiteral("D:\\COLMEIA\\BD\\COLMEIA.FDB"));
        QCOMPARE(c.Servidor, QStringLiteral("localhost"));
        QCOMPARE(c.Port, 3056);
        QVERIFY(c.LoginPadrao);
        // With LoginPadrao on, the connection user is the internal one and not anything read from
        // a file.
        QCOMPARE(c.usuarioConexao(), c.UsuarioInterno);
        // Only the lengths of the built-in credentials and keys are pinned, so changing any of
        // them fails here.
        QCOMPARE(c.UsuarioInterno.size(), 11);
        QCOMPARE(c.SenhaInterna.size(), 6);
        QCOMPARE(c.ChaveArquivo.size(), 4);
        QCOMPARE(c.ChaveSenhas.size(), 7);
        QCOMPARE(c.PathBackupAutomatico, QStringLiteral("D:\\APP\\BACKUP"));
        QCOMPARE(c.CampoPadrao, QStringLiteral("Item"));
        QVERIFY(c.ConfirmaAcao && c.ExibeErros && c.Draft && c.BackupAutomatico && c.Filtrar);
        QCOMPARE(c.NFMarginTop, 10);
        QCOMPARE(c.NFMarginLeft, 10);
        // Without drive letters the database sits in the program folder.
        QCOMPARE(ConfigArquivo::caminhoBancoPadrao("/opt/colmeia/"), QStringLiteral("/opt/colmeia/BD/COLMEIA.FDB"));
    }

    // Each row writes an INI text, reads it with "/p/" as the program folder and states what must
    // come out. Keys that are absent or unreadable fall back to the defaults, so the database path
    // becomes /p/BD/COLMEIA.FDB.
    void leituraDoArquivo_data() {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("porta");
        QTest::addColumn<bool>("loginPadrao");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("draft");
        // CRLF line ends are accepted, and a file that names only Servidor still yields every
        // other default.
        QTest::newRow("faltam chaves") << QByteArray("[Config]\r\nServidor=srv\r\n") << "/p/BD/COLMEIA.FDB" << 3056 << true
                                       << "COLMEIA_SYS" << "kz8fq2" << true;
        // A non-numeric Port does not stop the read; the default 3056 is kept.
        QTest::newRow("porta nao numerica") << QByteArray("[Config]\nPort=abc\n") << "/p/BD/COLMEIA.FDB" << 3056 << true
                                            << "COLMEIA_SYS" << "kz8fq2" << true;
        // A Windows path is kept as written even though the program folder has no drive letter,
        // and Draft=0 turns the flag off.
        QTest::newRow("caminho windows mantido")
            << QByteArray("[Config]\r\nPathBanco=C:\\COLMEIA\\BD\\COLMEIA.FDB\r\nPort=3050\r\nDraft=0\r\n")
            << "C:\\COLMEIA\\BD\\COLMEIA.FDB" << 3050 << true << "COLMEIA_SYS" << "kz8fq2" << false;
        // LoginPadrao=0 switches the connection to the User key, and with no Pass key the password
        // comes out empty.
        QTest::newRow("usuario proprio sem senha") << QByteArray("[Config]\nLoginPadrao=0\nUser=SYSDBA\n")
                                                   << "/p/BD/COLMEIA.FDB" << 3056 << false << "SYSDBA" << "" << true;
        // Section and key names match in any letter case, and the word False counts as off just
        // like 0.
        QTest::newRow("secao e chaves em outra caixa") << QByteArray("[config]\nport=3051\nLOGINPADRAO=False\nuser=u\n")
                                                       << "/p/BD/COLMEIA.FDB" << 3051 << false << "u" << "" << true;
        // Byte 0xE3 on its own is not valid UTF-8, so the accented path comes back intact only if
        // the file is read as Latin-1.
        QTest::newRow("arquivo em latin1") << QByteArray("[Config]\nPathBanco=/dados/S\xe3o Jo\xe3o.fdb\n")
                                           << QString::fromUtf8("/dados/São João.fdb") << 3056 << true << "COLMEIA_SYS"
                                           << "kz8fq2" << true;
    }
    void leituraDoArquivo() {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, path);
        QFETCH(int, porta);
        QFETCH(bool, loginPadrao);
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(bool, draft);
        QTemporaryDir dir;
        escreve(dir.filePath("COLMEIA.ini"), conteudo);
        ConfigArquivo c;
        // le takes the parsed file plus the program folder from which default paths are built.
        c.le(ArquivoIni(dir.filePath("COLMEIA.ini")), "/p/");
        QCOMPARE(c.PathBanco, path);
        QCOMPARE(c.Port, porta);
        QCOMPARE(c.LoginPadrao, loginPadrao);
        QCOMPARE(c.usuarioConexao(), usuario);
        QCOMPARE(c.senhaConexao(), senha);
        QCOMPARE(c.Draft, draft);
    }

    // Round trip of a scrambled password: written with Embaralha and the key "colm", the clear
    // text must not appear in the file, yet senhaConexao returns it in clear after le.
    void senhaEmbaralhada() {
        QTemporaryDir dir;
        ArquivoIni ini(dir.filePath("COLMEIA.ini"));
        ini.defineLogico("Config", "LoginPadrao", false);
        ini.define("Config", "User", "gerente");
        ini.define("Config", "Pass", Embaralha("s3nh@ forte", "colm"));
        QVERIFY(ini.grava());
        QFile f(dir.filePath("COLMEIA.ini"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.readAll().contains("s3nh@ forte"));
        ConfigArquivo c;
        c.le(ArquivoIni(dir.filePath("COLMEIA.ini")), "/p/");
        QCOMPARE(c.senhaConexao(), QStringLiteral("s3nh@ forte"));
    }

    // Saving rewrites only what changed. The leading comment, the other section and its blank line
    // stay, and Servidor is replaced in place. Port and Draft go after the section's existing keys
    // in the order they were defined, with false written as 0.
    void gravacaoPreservaEOrdena() {
        QTemporaryDir dir;
        const QString caminho = dir.filePath("COLMEIA.ini");
        escreve(caminho, "; comentario\r\n[Outra]\r\nX=1\r\n\r\n[Config]\r\nServidor=a\r\nPathBanco=C:\\BD\\X.FDB\r\n");
        ArquivoIni ini(caminho);
        ini.define("Config", "Servidor", "b");
        ini.defineInteiro("Config", "Port", 3050);
        ini.defineLogico("Config", "Draft", false);
        ini.define("Nova", "Chave", "v");
        QVERIFY(ini.grava());
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(f.readAll());
        // A new section is appended after a blank line, and every line keeps the CRLF ends the
        // file already used.
        QCOMPARE(texto, QStringLiteral("; comentario\r\n[Outra]\r\nX=1\r\n\r\n[Config]\r\nServidor=b\r\n"
                                       "PathBanco=C:\\BD\\X.FDB\r\nPort=3050\r\nDraft=0\r\n\r\n[Nova]\r\nChave=v\r\n"));
        // Readable by its owner only: it may hold the database password.
        QCOMPARE(QFileInfo(caminho).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                                      | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
    }

    // A full disk: the settings are not written, the file keeps what it had and no other file is left.
    void gravacaoSemEspaco() {
        // DiscoCheio provides a small tmpfs; without the right to mount one, the test cannot run.
        DiscoCheio disco;
        if (!disco.montado())
            QSKIP("montar um tmpfs exige permissão de administrador");
        const QString caminho = disco.caminho(QStringLiteral("COLMEIA.ini"));
        const QByteArray antes = "[Config]\r\nServidor=a\r\n";
        escreve(caminho, antes);
        // The file is written before the disk is filled, so the old contents are in place when
        // grava fails.
        disco.enche();
        ArquivoIni ini(caminho);
        // An 8000-character value ensures the new text cannot fit on the filled disk.
        ini.define("Config", "Servidor", QString(8000, QLatin1Char('b')));
        QVERIFY(!ini.grava());
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), antes);
        QCOMPARE(disco.arquivos(), QStringList{QStringLiteral("COLMEIA.ini")});
    }

    // COLMEIA_HOME overrides the given path and its folder is created. Without it, a writable
    // given path is used, and an unwritable one is replaced by another folder. Each result ends in
    // a slash.
    void pastaSistema() {
        QTemporaryDir dir;
        qputenv("COLMEIA_HOME", QFile::encodeName(dir.filePath("casa")));
        QCOMPARE(Sessao::resolvePastaSistema("/qualquer"), dir.filePath("casa") + "/");
        QVERIFY(QFileInfo(dir.filePath("casa")).isDir());
        // Unset here so the following calls use the given path and later tests are not redirected.
        qunsetenv("COLMEIA_HOME");

        QCOMPARE(Sessao::resolvePastaSistema(dir.path()), dir.path() + "/");

        // A program folder where nothing can be written sends the program to the user's data folder.
        QFile arquivo(dir.filePath("arquivo"));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.close();
        // A path beneath a regular file can never be created, so it counts as not writable.
        const QString naoGravavel = dir.filePath("arquivo/bin");
        const QString r = Sessao::resolvePastaSistema(naoGravavel);
        QVERIFY(r.endsWith("/"));
        QVERIFY(!r.startsWith(naoGravavel));
        QVERIFY(QFileInfo(r).isDir());
        // The superuser writes through permission bits, so the read-only folder case holds only
        // for other users.
        if (geteuid() != 0) {
            QDir().mkpath(dir.filePath("ro"));
            QFile::setPermissions(dir.filePath("ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            QVERIFY(!Sessao::resolvePastaSistema(dir.filePath("ro")).startsWith(dir.filePath("ro")));
            // Write permission is given back so QTemporaryDir can delete the folder.
            QFile::setPermissions(dir.filePath("ro"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
    }

    // With no settings file present, leConfiguracao derives the database path from PastaSistema.
    void leConfiguracaoDaSessao() {
        QTemporaryDir dir;
        Sessao& s = sessao();
        s.PastaSistema = dir.path() + "/";
        s.leConfiguracao();
        QCOMPARE(s.config.PathBanco, dir.path() + "/BD/COLMEIA.FDB");
        QCOMPARE(s.arquivoConfig(), dir.path() + "/COLMEIA.ini");
        QVERIFY(!QFile::exists(s.arquivoConfig()));  // nothing is written back at start-up
        // defineDecimais rebuilds the money display format, so 3 decimals give #,##0.000.
        s.defineDecimais(3);
        QCOMPARE(s.FormatoMonetario, QStringLiteral("#,##0.000"));
    }
};

COLMEIA_TESTE(TesteConfig)
#include "TesteConfig.moc"
