#include "BancoTeste.h"
#include "Esquema.h"
#include "MotorEmbutido.h"
#include "Sessao.h"
#include "Sql.h"
#include "TDM.h"
#include "TesteMain.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

// A new database appears whole or not at all, one embedded database serves several processes at once,
// and what cannot open says why. The program runs as a child process, as an office's scheduled
// command would.
class TesteCriacaoBanco : public QObject {
    Q_OBJECT

    struct Saida {
        int codigo;
        QString texto;
    };

    // `variaveis`: more of the child's environment, as "NAME=value".
    static std::unique_ptr<QProcess> inicia(const QStringList& args, const QString& casa,
                                            const QStringList& variaveis = {}) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("COLMEIA_HOME", casa);
        env.remove("DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        env.remove("FIREBIRD");
        for (const QString& v : variaveis)
            env.insert(v.section('=', 0, 0), v.section('=', 1));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(qEnvironmentVariable("COLMEIA_BIN"), args);
        return p;
    }
    static Saida termina(QProcess& p) {
        if (!p.waitForFinished(240000))
            return {-1, "tempo esgotado"};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2, QString::fromUtf8(p.readAll())};
    }
    static Saida roda(const QStringList& args, const QString& casa, const QStringList& variaveis = {}) {
        auto p = inicia(args, casa, variaveis);
        return termina(*p);
    }
    static QString versaoEsperada() {
        return QStringLiteral("Versão do esquema: %1").arg(Esquema::versaoPrograma());
    }
    // What a creation leaves in the database folder besides the database.
    static QStringList sobras(const QString& pastaBanco) {
        QStringList r = QDir(pastaBanco).entryList(QDir::Files | QDir::Hidden);
        r.removeAll(QStringLiteral("COLMEIA.FDB"));
        return r;
    }
    // The template with the record of one script removed: the next start runs that script again over
    // the objects it already made, as after an upgrade interrupted between a script and its record.
    static void esqueceScript(const QString& arquivo, const QString& script) {
        {
            ConfigArquivo c;
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("esquece"));
            db.setDatabaseName(arquivo);
            db.setUserName(c.UsuarioInterno);
            db.setPassword(c.SenhaInterna);
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            Sql::executa("delete from versao_esquema where nome=?", {script}, db);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("esquece"));
    }
    static void copiaModelo(const QString& casa) {
        QDir().mkpath(casa + "/BD");
        QVERIFY(QFile::copy(BancoTeste::modelo(), casa + "/BD/COLMEIA.FDB"));
        QFile::setPermissions(casa + "/BD/COLMEIA.FDB", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

private slots:
    void initTestCase() {
        if (qEnvironmentVariable("COLMEIA_BIN").isEmpty())
            QSKIP("COLMEIA_BIN não definido: rode pelo CTest");
    }

    // Killed at any moment of the creation of a new database, the program starts normally next time:
    // no half-made database, and what the interrupted creation left is cleared.
    void mortoDuranteCriacao_data() {
        QTest::addColumn<int>("espera");
        QTest::newRow("ao iniciar") << 0;
        QTest::newRow("0,2 s") << 200;
        QTest::newRow("0,6 s") << 600;
        QTest::newRow("1,5 s") << 1500;
        QTest::newRow("3 s") << 3000;
        QTest::newRow("6 s") << 6000;
    }
    void mortoDuranteCriacao() {
        QFETCH(int, espera);
        QTemporaryDir casa;
        auto p = inicia({"schema"}, casa.path());
        QVERIFY(p->waitForStarted());
        if (espera > 0)
            QTest::qWait(espera);
        p->kill();
        p->waitForFinished();
        const Saida s = roda({"schema"}, casa.path());
        QCOMPARE(s.codigo, 0);
        QVERIFY2(s.texto.contains(versaoEsperada()), qPrintable(s.texto));
        QCOMPARE(sobras(casa.filePath("BD")), QStringList());
    }

    // Two commands creating the same new database at once: one creates it, the other waits and opens it.
    void duasCriacoesAoMesmoTempo() {
        QTemporaryDir casa;
        auto a = inicia({"schema"}, casa.path());
        auto b = inicia({"schema"}, casa.path());
        const Saida sa = termina(*a);
        const Saida sb = termina(*b);
        QCOMPARE(sa.codigo, 0);
        QCOMPARE(sb.codigo, 0);
        QVERIFY2(sa.texto.contains(versaoEsperada()), qPrintable(sa.texto));
        QVERIFY2(sb.texto.contains(versaoEsperada()), qPrintable(sb.texto));
        QCOMPARE(sobras(casa.filePath("BD")), QStringList());
    }

    // While this process holds the database open, a command works on the same file and its writes are
    // seen here.
    void comandoComProgramaAberto() {
        BancoTeste banco;
        Sql::executa("delete from configuracoes");
        const Saida s = roda({"schema"}, banco.pasta());
        QCOMPARE(s.codigo, 0);
        QVERIFY2(s.texto.contains(versaoEsperada()), qPrintable(s.texto));
        // The command recreated the module's settings row.
        QCOMPARE(Sql::valor("select count(*) from configuracoes where modulo='COLMEIA'").toInt(), 1);
        QVERIFY(dm().conectado());
    }

    // A process whose engine was set up another way (here: the installed default, one process per file)
    // cannot share the file; it says so in Portuguese instead of the engine's English.
    void motorIncompativel() {
        BancoTeste banco;
        const QString instalada = MotorEmbutido::raizInstalada();
        if (instalada.isEmpty() || MotorEmbutido::raiz().isEmpty())
            QSKIP("o Firebird instalado não foi encontrado");
        const Saida s = roda({"schema"}, banco.pasta(), {"FIREBIRD=" + instalada});
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.texto.contains("já está aberto por outro programa que usa o Firebird de outro modo"), qPrintable(s.texto));
        QVERIFY(dm().conectado());
    }

    // The engine's settings decide which libraries it loads: a root folder others can write is closed
    // before use and its settings rewritten; one of another owner is not used at all.
    void raizPrivada_data() {
        QTest::addColumn<bool>("deOutroDono");
        QTest::newRow("aberta a todos") << false;
        QTest::newRow("de outro dono") << true;
    }
    void raizPrivada() {
        QFETCH(bool, deOutroDono);
        if (MotorEmbutido::raizInstalada().isEmpty())
            QSKIP("o Firebird instalado não foi encontrado");
        if (deOutroDono && ::geteuid() != 0)
            QSKIP("só o superusuário entrega uma pasta a outro dono");
        QTemporaryDir dir;
        const QString raiz = dir.filePath("cache/colmeia/firebird");
        QVERIFY(QDir().mkpath(raiz));
        const QByteArray plantada = "ServerMode = Super\nUdfAccess = Full\n";
        {
            QFile conf(raiz + "/firebird.conf");
            QVERIFY(conf.open(QIODevice::WriteOnly));
            conf.write(plantada);
        }
        QVERIFY(::chmod(QFile::encodeName(raiz).constData(), 0777) == 0);
        if (deOutroDono)
            QVERIFY(::chown(QFile::encodeName(raiz).constData(), 65534, 65534) == 0);
        const QString casa = dir.filePath("casa");
        copiaModelo(casa);
        const Saida s = roda({"schema"}, casa, {"XDG_CACHE_HOME=" + dir.filePath("cache")});
        QCOMPARE(s.codigo, 0);
        QVERIFY2(s.texto.contains(versaoEsperada()), qPrintable(s.texto));
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(raiz).constData(), &st) == 0);
        QFile conf(raiz + "/firebird.conf");
        QVERIFY(conf.open(QIODevice::ReadOnly));
        const QByteArray texto = conf.readAll();
        if (deOutroDono) {
            QCOMPARE(texto, plantada);
            QCOMPARE(st.st_mode & 0777, mode_t(0777));
        } else {
            QCOMPARE(st.st_mode & 0777, mode_t(0700));
            QVERIFY(texto.contains("\nServerMode = SuperClassic\n"));
            QVERIFY(!texto.contains("UdfAccess = Full"));
            QVERIFY(!texto.split('\n').contains("ServerMode = Super"));
        }
    }

    // What stops a command is named: the program folder, or the script that failed (not a connection).
    void mensagensDoComando_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("pasta impossível") << "impossivel" << "não existe e não foi possível criá-la";
        QTest::newRow("pasta sem gravação") << "somenteLeitura" << "não permite gravação";
        QTest::newRow("script recusado") << "script" << "Falha no script 054_mensalidades.sql";
    }
    void mensagensDoComando() {
        QFETCH(QString, caso);
        QFETCH(QString, esperado);
        QTemporaryDir dir;
        QString casa = dir.filePath("casa");
        if (caso == "impossivel") {
            QFile arquivo(dir.filePath("arquivo"));
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
            casa = dir.filePath("arquivo/casa");
        } else if (caso == "somenteLeitura") {
            QDir().mkpath(casa);
            QFile::setPermissions(casa, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            // The superuser writes through permission bits; a read-only file system refuses everyone.
            if (Sessao::problemaPasta(casa).isEmpty())
                casa = QStringLiteral("/proc");
        } else {
            copiaModelo(casa);
            esqueceScript(casa + "/BD/COLMEIA.FDB", "054_mensalidades.sql");
        }
        const Saida s = roda({"schema"}, casa);
        QFile::setPermissions(dir.filePath("casa"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.texto.contains(esperado), qPrintable(s.texto));
        QVERIFY2(!s.texto.contains("Falha ao conectar"), qPrintable(s.texto));
    }

    // In the program, the box says what went wrong: a connection that failed and why, or a database
    // that could not be created or brought up to date.
    void mensagensDoPrograma_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("arquivo que não é banco")
            << "lixo" << "Houve uma falha ao conectar ao banco de dados!" << "não é um banco de dados do Firebird";
        QTest::newRow("pasta do banco impossível")
            << "pasta" << "Houve uma falha ao criar ou atualizar o banco de dados!" << "Não foi possível criar a pasta do banco de dados";
        QTest::newRow("script recusado")
            << "script" << "Houve uma falha ao criar ou atualizar o banco de dados!" << "Falha no script 054_mensalidades.sql";
    }
    void mensagensDoPrograma() {
        QFETCH(QString, caso);
        QFETCH(QString, titulo);
        QFETCH(QString, motivo);
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        Sessao& s = sessao();
        s.config.Servidor.clear();
        if (caso == "lixo") {
            QFile f(banco.arquivoBanco());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(20000, 'x'));
        } else if (caso == "pasta") {
            QFile f(banco.pasta() + "arquivo");
            QVERIFY(f.open(QIODevice::WriteOnly));
            s.config.PathBanco = banco.pasta() + "arquivo/BD/COLMEIA.FDB";
        } else {
            copiaModelo(banco.pasta());
            esqueceScript(banco.arquivoBanco(), "054_mensalidades.sql");
        }
        int aberturas = 0;
        dm().abreConfiguracoes = [&] { ++aberturas; return false; };
        banco.dialogos().espera(Botao::Ok, titulo);
        QVERIFY(!dm().ConectaBanco());
        QCOMPARE(aberturas, 1);
        const QString texto = banco.dialogos().registros.last().texto;
        QVERIFY2(texto.contains(motivo), qPrintable(texto));
        QVERIFY(!dm().conectado());
    }

    // What an interrupted creation left is removed at the next start, whether the database is still to
    // be made or already there; a creation still running keeps its file.
    void sobraDeCriacao_data() {
        QTest::addColumn<bool>("comBanco");
        QTest::newRow("banco ainda por criar") << false;
        QTest::newRow("banco já criado") << true;
    }
    void sobraDeCriacao() {
        QFETCH(bool, comBanco);
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        sessao().config.Servidor.clear();
        if (comBanco)
            copiaModelo(banco.pasta());
        const QString temporario = Esquema::arquivoTemporario(banco.arquivoBanco());
        {
            QFile f(temporario);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(8192, '\0'));
        }
        QVERIFY(dm().ConectaBanco());
        QCOMPARE(Esquema::versaoBanco(dm().banco()), Esquema::versaoPrograma());
        QVERIFY(!QFile::exists(temporario));
        QCOMPARE(sobras(banco.pasta() + "BD"), QStringList());
    }

    void criacaoEmAndamentoPreservada() {
        QTemporaryDir dir;
        const QString arquivo = dir.filePath("COLMEIA.FDB");
        const QString temporario = Esquema::arquivoTemporario(arquivo);
        QFile f(temporario);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        {
            QLockFile outro(arquivo + ".criando.lock");
            QVERIFY(outro.tryLock(0));
            Esquema::removeSobras(arquivo);
            QVERIFY(QFile::exists(temporario));
        }
        Esquema::removeSobras(arquivo);
        QVERIFY(!QFile::exists(temporario));
    }
};

COLMEIA_TESTE(TesteCriacaoBanco)
#include "TesteCriacaoBanco.moc"
