/*
 * Runs the built program as a child process with its backup, restore and maintenance commands
 * against a throwaway program folder, then checks exit codes, messages and what is left on disk.
 * Each test sets up a folder with BancoTeste, writes COLMEIA.ini through configura or by hand, and
 * calls roda with COLMEIA_HOME pointing at that folder. ConexaoExtra opens the database file
 * directly, so marca and marcas can plant a row and count it before and after a command, which
 * tells which copy of the data survived. Bad arguments must give exit code 2, and refused or
 * failed operations give 1.
 */
#include "BancoTeste.h"
#include "ConexaoExtra.h"
#include "Esquema.h"
#include "Sessao.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// backup, restore and maintenance as cron runs them: the program without a display, on a database
// that this test holds a copy of.
class TesteComandosBackup : public QObject {
    Q_OBJECT

    struct Saida {
        // Child's exit code; -1 when it did not finish within the wait, -2 when it did not exit
        // normally.
        int codigo;
        QString saida;
        QString erro;
    };

    // Starts the binary named by COLMEIA_BIN and waits up to 300000 ms (five minutes); DISPLAY and
    // QT_QPA_PLATFORM are removed so the child runs with no display, as under cron, and
    // COLMEIA_HOME makes casa its program folder.
    static Saida roda(const QStringList& args, const QString& casa) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("COLMEIA_HOME"), casa);
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        p.setProcessEnvironment(env);
        p.start(qEnvironmentVariable("COLMEIA_BIN"), args);
        if (!p.waitForFinished(300000))
            return {-1, {}, QStringLiteral("tempo esgotado")};
        // A crash gives -2 instead of a meaningless exitCode, so it can never pass a comparison
        // with 0, 1 or 2.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    // A program folder whose settings open its database with the embedded engine.
    static void configura(const QString& casa) {
        QFile ini(QDir(casa).filePath(QStringLiteral("COLMEIA.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // QVERIFY inside a void helper only returns from the helper, so a failed open marks the
        // test failed but does not stop the caller by itself.
        ini.write("[Config]\r\nServidor=\r\n");
    }

    // SHA-256 of the whole file, used to prove that a refused restore changed no byte; an
    // unreadable file gives an empty array, so two unreadable reads would compare equal.
    static QByteArray resumo(const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
    }

    // -1 means the database could not be opened, which keeps that case apart from 0, the count in
    // a database restored from a backup taken before the mark.
    static int marcas(const QString& arquivo) {
        ConexaoExtra c(arquivo);
        if (!c.aberta())
            return -1;
        return Sql::valor(QStringLiteral("select count(*) from tipo_dependente where descricao starting with 'Marca'"), {},
                          c.banco())
            .toInt();
    }

    // Adds one row whose descricao starts with 'Marca', taking marcas from 0 to 1; the connection
    // closes when c leaves scope, before the next command touches the file.
    static void marca(const QString& arquivo) {
        ConexaoExtra c(arquivo);
        QVERIFY(c.aberta());
        Sql::executa(QStringLiteral("insert into tipo_dependente (descricao) values ('Marca de teste')"), {}, c.banco());
    }

private slots:
    // Without COLMEIA_BIN, roda would start an empty program path, so the whole class is skipped
    // instead.
    void initTestCase() {
        if (qEnvironmentVariable("COLMEIA_BIN").isEmpty())
            QSKIP("COLMEIA_BIN não definido: rode pelo CTest");
    }

    // Each row is a command line the program must reject as a usage error.
    void argumentos_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("backup sem destino") << QStringList{"backup"};
        QTest::newRow("backup com dois destinos") << QStringList{"backup", "a.fbk", "b.fbk"};
        QTest::newRow("restore sem banco") << QStringList{"restore", "a.fbk"};
        QTest::newRow("restore com opção desconhecida") << QStringList{"restore", "a.fbk", "--force", "b.fdb"};
        QTest::newRow("maintenance com sobra") << QStringList{"maintenance", "--all"};
    }
    void argumentos() {
        QFETCH(QStringList, args);
        QTemporaryDir casa;
        const Saida s = roda(args, casa.path());
        QCOMPARE(s.codigo, 2);
        QVERIFY2(s.erro.startsWith(QLatin1String("uso: colmeia ")), qPrintable(s.erro));
        // A rejected command must not create the default database in the empty program folder.
        QVERIFY(!QFile::exists(casa.filePath(QStringLiteral("BD/COLMEIA.FDB"))));
    }

    // A folder gets an automatic name; afterwards the old automatic backups go and nothing else does.
    void backupNaPastaPoda() {
        // Four files are planted: three that must stay (a name with no time, an unrelated name,
        // and an automatic name only three days old) and one automatic backup from 2020 that must
        // be pruned.
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        QVERIFY(QFile::copy(BancoTeste::modelo(), banco.arquivoBanco()));
        configura(banco.pasta());
        QTemporaryDir destino;
        // The three-day-old name is built from today's date, so it stays inside the pruning window
        // whatever day the test runs.
        const QStringList ficam = {"KZPL_01_01_2020.fbk", "outro.fbk", QDate::currentDate().addDays(-3).toString("'KZPL_'dd_MM_yyyy'_08_00.fbk'")};
        for (const QString& n : ficam + QStringList{"KZPL_01_01_2020_10_00.fbk"}) {
            QFile f(destino.filePath(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const Saida s = roda({"backup", destino.path()}, banco.pasta());
        QVERIFY2(s.codigo == 0, qPrintable(s.erro + s.saida));
        QVERIFY(s.saida.contains(QLatin1String("gbak:closing file, committing, and finishing")));
        QVERIFY(s.saida.contains(QLatin1String("Backup antigo removido: KZPL_01_01_2020_10_00.fbk")));
        // The pattern needs four underscores after KZPL, so the name without a time is excluded;
        // the three-day-old file plus the new backup make 2.
        const QStringList feitos = QDir(destino.path()).entryList({"KZPL_*_*_*_*_*.fbk"}, QDir::Files);
        QCOMPARE(feitos.size(), 2);
        const QRegularExpression novo(QStringLiteral("^KZPL_\\d\\d_\\d\\d_\\d{4}_\\d\\d_\\d\\d\\.fbk$"));
        for (const QString& n : ficam)
            QVERIFY2(QFile::exists(destino.filePath(n)), qPrintable(n));
        QVERIFY(!QFile::exists(destino.filePath(QStringLiteral("KZPL_01_01_2020_10_00.fbk"))));
        for (const QString& n : feitos)
            QVERIFY(novo.match(n).hasMatch());
        // A .parcial file left behind would be an unfinished write; none may remain after a
        // successful backup.
        QCOMPARE(QDir(destino.path()).entryList({"*.parcial"}, QDir::Files), QStringList{});
    }

    // A failed backup leaves the earlier file of the same name as it was, and prunes nothing.
    void backupFalhoMantemAnterior() {
        // PathBanco points at a file that does not exist, so the backup must fail while the
        // destination already holds a file of the same name with known bytes.
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        QFile ini(QDir(banco.pasta()).filePath(QStringLiteral("COLMEIA.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Config]\r\nServidor=\r\nPathBanco=" + QFile::encodeName(banco.pasta()) + "NAO/EXISTE.FDB\r\n");
        ini.close();
        QTemporaryDir destino;
        const QString anterior = destino.filePath(QStringLiteral("copia.fbk"));
        QFile f(anterior);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("backup de ontem");
        f.close();
        const Saida s = roda({"backup", anterior}, banco.pasta());
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.erro.contains(QLatin1String("Houve um erro ao executar o backup")), qPrintable(s.erro));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("backup de ontem"));
        // Only copia.fbk remains: no partial or renamed file beside it.
        QCOMPARE(QDir(destino.path()).entryList(QDir::Files), QStringList{QStringLiteral("copia.fbk")});
        // The failed backup must not create the missing database either.
        QVERIFY(!QFile::exists(banco.pasta() + QStringLiteral("NAO/EXISTE.FDB")));
    }

    // An existing database is replaced only when asked, only when nobody else is attached, and the refusals
    // leave it untouched.
    void restauracao() {
        // The backup is taken before the mark is added, so a restore from fbk yields 0 marks while
        // the live file shows 1; every refusal below is proven by the mark still being there.
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        QVERIFY(QFile::copy(BancoTeste::modelo(), banco.arquivoBanco()));
        // QFile::copy keeps the source's permissions, so the copy is made readable and writable by
        // its owner before the program opens it.
        QFile::setPermissions(banco.arquivoBanco(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        configura(banco.pasta());
        QTemporaryDir dir;
        const QString fbk = dir.filePath(QStringLiteral("copia.fbk"));
        QCOMPARE(roda({"backup", fbk}, banco.pasta()).codigo, 0);
        marca(banco.arquivoBanco());
        QCOMPARE(marcas(banco.arquivoBanco()), 1);

        const QString novo = dir.filePath(QStringLiteral("NOVO.FDB"));
        // Restoring to a path with no file creates a new database without needing --replace.
        const Saida criado = roda({"restore", fbk, novo}, banco.pasta());
        QVERIFY2(criado.codigo == 0, qPrintable(criado.erro + criado.saida));
        QVERIFY(criado.saida.contains(QLatin1String("gbak:finishing, closing, and going home")));
        QCOMPARE(marcas(novo), 0);

        const QByteArray antes = resumo(banco.arquivoBanco());
        // Without --replace an existing target is refused, and its hash must stay the same.
        const Saida semOpcao = roda({"restore", fbk, banco.arquivoBanco()}, banco.pasta());
        QCOMPARE(semOpcao.codigo, 1);
        QVERIFY2(semOpcao.erro.contains(QLatin1String("use --replace")), qPrintable(semOpcao.erro));
        QCOMPARE(resumo(banco.arquivoBanco()), antes);
        {
            // While this second connection is attached even --replace is refused, and the
            // connection still reads the mark afterwards.
            ConexaoExtra outra(banco.arquivoBanco());
            QVERIFY(outra.aberta());
            const Saida emUso = roda({"restore", fbk, banco.arquivoBanco(), "--replace"}, banco.pasta());
            QCOMPARE(emUso.codigo, 1);
            QVERIFY2(emUso.erro.contains(QStringLiteral("em uso por outras conexões")), qPrintable(emUso.erro));
            QCOMPARE(Sql::valor(QStringLiteral("select count(*) from tipo_dependente where descricao starting with 'Marca'"), {},
                                outra.banco())
                         .toInt(),
                     1);
        }
        QCOMPARE(marcas(banco.arquivoBanco()), 1);

        // 50000 bytes of 'x' are not a backup: the restore must fail with the current database
        // intact and no .restaurando work file left.
        QFile lixo(dir.filePath(QStringLiteral("lixo.fbk")));
        QVERIFY(lixo.open(QIODevice::WriteOnly));
        lixo.write(QByteArray(50000, 'x'));
        lixo.close();
        const Saida invalido = roda({"restore", lixo.fileName(), banco.arquivoBanco(), "--replace"}, banco.pasta());
        QCOMPARE(invalido.codigo, 1);
        QCOMPARE(marcas(banco.arquivoBanco()), 1);
        QVERIFY(!QFile::exists(banco.arquivoBanco() + QStringLiteral(".restaurando")));

        // A successful replace: the live file now holds the backup's data (0 marks) and the
        // previous one is kept as .anterior with its 1 mark.
        const Saida substituido = roda({"restore", fbk, banco.arquivoBanco(), "--replace"}, banco.pasta());
        QVERIFY2(substituido.codigo == 0, qPrintable(substituido.erro + substituido.saida));
        QCOMPARE(marcas(banco.arquivoBanco()), 0);
        QCOMPARE(marcas(banco.arquivoBanco() + QStringLiteral(".anterior")), 1);
        QVERIFY(!QFile::exists(banco.arquivoBanco() + QStringLiteral(".restaurando")));
    }

    // A backup of a database of another program is not restored: the target keeps its data.
    void restauraBancoAlheio() {
        // A fresh database holding only an unrelated table is created with the session's
        // credentials, backed up through a PathBanco that points at it, and then restored over the
        // program's own database.
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        QVERIFY(QFile::copy(BancoTeste::modelo(), banco.arquivoBanco()));
        QFile::setPermissions(banco.arquivoBanco(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QTemporaryDir dir;
        const QString alheio = dir.filePath(QStringLiteral("ALHEIO.FDB"));
        const ConfigArquivo& c = sessao().config;
        Esquema::criaBanco(alheio, c.usuarioConexao(), c.senhaConexao());
        {
            ConexaoExtra con(alheio);
            QVERIFY(con.aberta());
            Sql::executa(QStringLiteral("create table outra (x integer)"), {}, con.banco());
        }
        QFile ini(QDir(banco.pasta()).filePath(QStringLiteral("COLMEIA.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Config]\r\nServidor=\r\nPathBanco=" + QFile::encodeName(alheio) + "\r\n");
        ini.close();
        const QString fbk = dir.filePath(QStringLiteral("alheio.fbk"));
        const Saida b = roda({"backup", fbk}, banco.pasta());
        QVERIFY2(b.codigo == 0, qPrintable(b.erro + b.saida.right(500)));
        // The mark goes on the target after the foreign backup is made, so 1 mark afterwards shows
        // the target kept its data.
        marca(banco.arquivoBanco());
        const Saida s = roda({"restore", fbk, banco.arquivoBanco(), "--replace"}, banco.pasta());
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.erro.contains(QStringLiteral("não é de um banco de dados do COLMEIA")), qPrintable(s.erro));
        QCOMPARE(marcas(banco.arquivoBanco()), 1);
        QVERIFY(!QFile::exists(banco.arquivoBanco() + QStringLiteral(".restaurando")));
    }

    // Plain maintenance runs on a marked database; --rebuild is refused while another connection
    // is attached and then succeeds, keeping the mark and leaving no .fbk or .restaurando in BD.
    void manutencao() {
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        QVERIFY(QFile::copy(BancoTeste::modelo(), banco.arquivoBanco()));
        QFile::setPermissions(banco.arquivoBanco(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        configura(banco.pasta());
        marca(banco.arquivoBanco());
        const Saida simples = roda({"maintenance"}, banco.pasta());
        QVERIFY2(simples.codigo == 0, qPrintable(simples.erro + simples.saida));
        QVERIFY(simples.saida.contains(QStringLiteral("Manutenção executada com sucesso.")));
        {
            ConexaoExtra outra(banco.arquivoBanco());
            QVERIFY(outra.aberta());
            const Saida emUso = roda({"maintenance", "--rebuild"}, banco.pasta());
            QCOMPARE(emUso.codigo, 1);
            // The other connection must still work after the refused rebuild.
            QCOMPARE(Sql::valor(QStringLiteral("select count(*) from rdb$database"), {}, outra.banco()).toInt(), 1);
        }
        const Saida refeito = roda({"maintenance", "--rebuild"}, banco.pasta());
        QVERIFY2(refeito.codigo == 0, qPrintable(refeito.erro + refeito.saida));
        QCOMPARE(marcas(banco.arquivoBanco()), 1);
        // banco.pasta() is joined to BD with no separator, so it is expected to end with one.
        QCOMPARE(QDir(banco.pasta() + QStringLiteral("BD")).entryList({"*.fbk", "*.restaurando"}, QDir::Files), QStringList{});
    }
};

COLMEIA_TESTE(TesteComandosBackup)
#include "TesteComandosBackup.moc"
