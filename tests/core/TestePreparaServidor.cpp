/*
 * Runs the built program as a child process against a test server on the loopback interface and
 * checks its printed lines and exit code. `estados` puts the server into one starting state per
 * row, runs server-setup, and compares the output in order with `emOrdem`. It then checks accounts
 * and permissions through the SYSDBA connection, runs setup again to see nothing change, and
 * finally runs `schema` and inspects the database. Other tests cover the refusal of an unsafe
 * account name, the messages for a server that isn't ready, a workstation and a command sharing
 * the database, and a password given on the command line. Each test that needs the server skips
 * when the server isn't available.
 */
#include "BancoTeste.h"
#include "ProgramaTeste.h"
#include "ConfigArquivo.h"
#include "Sessao.h"
#include "TDM.h"
#include "Esquema.h"
#include "ScriptSql.h"
#include "ServidorTeste.h"
#include "Sql.h"
#include "TesteMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>

// Setting up an office server from the command line, against a real server on the loopback interface:
// each starting state gives its lines and exit code, a failed step leaves the server as it was, and a
// second run changes nothing.
class TestePreparaServidor : public QObject {
    Q_OBJECT

    using Saida = SaidaPrograma;
    // Every run goes through here, so all of them share the same time limit and the same FIREBIRD
    // entry.
    static Saida roda(const QStringList& args, const QString& casa) {
        return RodaPrograma(args, casa, 240000, {QStringLiteral("FIREBIRD")});
    }

    static void escreveIni(const QString& casa, int porta, const QString& banco, const QString& conta = {},
                           const QString& host = ServidorTeste::host()) {
        QFile f(casa + "/COLMEIA.ini");
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray t = "[Config]\nServidor=" + host.toUtf8() + "\nPort=" + QByteArray::number(porta)
                       + "\nPathBanco=" + banco.toUtf8() + "\n";
        // With no account the file selects LoginPadrao=1; otherwise it writes LoginPadrao=0 and
        // the given User, which is how contaComNomeInvalido passes its name.
        t += conta.isEmpty() ? QByteArray("LoginPadrao=1\n") : "LoginPadrao=0\nUser=" + conta.toUtf8() + "\n";
        f.write(t);
    }

    // The lines of `esperadas`, each found in `texto` after the one before.
    static bool emOrdem(const QString& texto, const QStringList& esperadas) {
        qsizetype de = 0;
        for (const QString& e : esperadas) {
            // Each search starts after the previous match: in "a b a", {"b","a"} succeeds with "b"
            // at 2 and then "a" at 4, while {"b","b"} fails.
            const qsizetype i = texto.indexOf(e, de);
            if (i < 0)
                return false;
            de = i + e.size();
        }
        return true;
    }

    static int contas(QSqlDatabase db, const QString& nome) {
        // Counted in the server's own security tables through the given connection.
        return Sql::valor("select count(*) from sec$users where sec$user_name = ?", {nome}, db).toInt();
    }
    static int permissoes(QSqlDatabase db, const QString& nome) {
        return Sql::valor("select count(*) from sec$db_creators where sec$user = ?", {nome}, db).toInt();
    }

    // A database of the account holding the program's scripts up to `ate`, as an installation of an
    // older version left it.
    static void bancoAntigo(ServidorTeste& srv, const QString& banco, int ate) {
        // The internal account from ConfigArquivo owns the new database, as it does for a database
        // the program makes.
        const ConfigArquivo c;
        Esquema::criaBanco(srv.alvo(banco), c.UsuarioInterno, c.SenhaInterna);
        {
            // A named connection leaves the default one alone; the inner block ends db so
            // removeDatabase does not find the connection still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", "antigo");
            db.setHostName(ServidorTeste::host());
            db.setPort(srv.porta());
            db.setDatabaseName(banco);
            db.setUserName(c.UsuarioInterno);
            db.setPassword(c.SenhaInterna);
            db.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            // Scripts run in order, and each is recorded in versao_esquema; the loop stops after
            // number ate, leaving the later scripts for the program to apply.
            for (const Esquema::Script& s : Esquema::scripts()) {
                if (s.numero > ate)
                    break;
                for (const QString& comando : DivideScript(s.texto))
                    Sql::executa(comando, {}, db);
                Sql::executa("insert into versao_esquema (numero, nome) values (?, ?)", {s.numero, s.nome}, db);
            }
            db.close();
        }
        QSqlDatabase::removeDatabase("antigo");
    }

private slots:
    void initTestCase() {
        // Every test here is skipped when COLMEIA_BIN is empty, as it is outside CTest.
        if (qEnvironmentVariable("COLMEIA_BIN").isEmpty())
            QSKIP("COLMEIA_BIN não definido: rode pelo CTest");
    }

    void estados_data() {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QStringList>("linhas");
        // Only fixed pieces of the lines are listed; the database line is matched by its tail
        // after the quoted path.
        const QString conta = "Conta COLMEIA_SYS no servidor: ";
        const QString permissao = "Permissão da conta COLMEIA_SYS para criar bancos de dados: ";
        const QString banco = "\": ";
        const QString versao = QString::number(Esquema::versaoPrograma());
        QTest::newRow("sem conta") << "semConta" << 0
                                   << QStringList{conta + "criada.", permissao + "concedida.", banco + "criado.",
                                                  "Esquema: versão " + versao + " aplicada.", "Servidor pronto"};
        // No schema line is listed in this row; emOrdem checks only the lines given.
        QTest::newRow("conta sem permissão")
            << "semPermissao" << 0
            << QStringList{conta + "já existia.", permissao + "concedida.", banco + "criado.", "Servidor pronto"};
        QTest::newRow("sem banco") << "semBanco" << 0
                                   << QStringList{conta + "já existia.", permissao + "já existia.", banco + "criado.",
                                                  "Esquema: versão " + versao + " aplicada.", "Servidor pronto"};
        QTest::newRow("banco no esquema atual")
            << "atual" << 0
            << QStringList{conta + "já existia.", permissao + "já existia.", banco + "já existia.",
                           "Esquema: já estava na versão " + versao + ".", "Nada foi alterado"};
        // The older version number is not fixed, so the schema line is matched in two pieces
        // around it.
        QTest::newRow("esquema antigo") << "antigo" << 0
                                        << QStringList{conta + "já existia.", permissao + "já existia.",
                                                       banco + "já existia.", "Esquema: atualizado da versão ",
                                                       " para a versão " + versao + ".", "Servidor pronto"};
        // Both failure rows exit with 1 at the first step, before anything is changed.
        QTest::newRow("senha do SYSDBA errada")
            << "senhaErrada" << 1
            << QStringList{"Falha na etapa \"conexão ao servidor como SYSDBA\"", "não aceitou o usuário \"SYSDBA\""};
        QTest::newRow("servidor parado") << "parado" << 1
                                         << QStringList{"Falha na etapa \"conexão ao servidor como SYSDBA\"",
                                                        "não respondeu"};
    }
    void estados() {
        QFETCH(QString, estado);
        QFETCH(int, codigo);
        QFETCH(QStringList, linhas);
        ServidorTeste srv;
        if (!srv.ativo())
            QSKIP(qPrintable(srv.motivo()));
        const ConfigArquivo c;
        QTemporaryDir casa;
        const QString banco = srv.pastaDados() + "/COLMEIA.FDB";
        escreveIni(casa.path(), srv.porta(), banco);
        QString arquivoSenha = srv.arquivoSenha();
        QSqlDatabase adm = srv.sysdba();
        QVERIFY2(adm.isOpen(), "sem conexão de administração");
        // Account DDL takes no parameters, so the internal password is written into the statement.
        auto criaConta = [&](bool comPermissao) {
            Sql::executa("create user COLMEIA_SYS password '" + c.SenhaInterna + "'", {}, adm);
            if (comPermissao)
                Sql::executa("grant create database to user COLMEIA_SYS", {}, adm);
        };
        if (estado == "semPermissao") {
            criaConta(false);
        } else if (estado == "semBanco") {
            criaConta(true);
        } else if (estado == "atual") {
            // A first setup run brings the server fully up to date before the run under test.
            QCOMPARE(roda({"server-setup", "--sysdba-password-file", arquivoSenha}, casa.path()).codigo, 0);
        } else if (estado == "antigo") {
            criaConta(true);
            // The database holds the scripts up to the third-from-last, so the run must apply the
            // last two.
            bancoAntigo(srv, banco, Esquema::scripts().at(Esquema::scripts().size() - 3).numero);
        } else if (estado == "senhaErrada") {
            arquivoSenha = casa.filePath("errada");
            QFile f(arquivoSenha);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The real password with one extra character.
            f.write("ISC_USER=sysdba\nISC_PASSWORD=\"" + srv.senhaSysdba().toUtf8() + "x\"\n");
        } else if (estado == "parado") {
            // A stopped server gives the connection no answer.
            srv.para();
        }

        const Saida s = roda({"server-setup", "--sysdba-password-file", arquivoSenha}, casa.path());
        QVERIFY2(s.codigo == codigo, qPrintable(s.texto));
        QVERIFY2(emOrdem(s.texto, linhas), qPrintable(s.texto));
        // Nothing of the server's own words reaches the user, and never the password.
        QVERIFY2(!s.texto.contains("Your user name") && !s.texto.contains("Unable to complete"), qPrintable(s.texto));
        QVERIFY2(!s.texto.contains(srv.senhaSysdba()) && !s.texto.contains(c.SenhaInterna), qPrintable(s.texto));

        if (codigo != 0) {
            // The step failed before anything: no account, no database, no temporary database.
            QVERIFY(!QFile::exists(banco));
            QVERIFY(!QFile::exists(Esquema::arquivoTemporario(banco)));
            // A stopped server cannot be asked, so the account count is skipped for it.
            if (estado != "parado")
                QCOMPARE(contas(adm, "COLMEIA_SYS"), 0);
            return;
        }
        QVERIFY(!QFile::exists(Esquema::arquivoTemporario(banco)));
        QCOMPARE(contas(adm, "COLMEIA_SYS"), 1);
        QCOMPARE(permissoes(adm, "COLMEIA_SYS"), 1);

        // A second run finds everything in place.
        const Saida outra = roda({"server-setup", "--sysdba-password-file", arquivoSenha}, casa.path());
        QVERIFY2(outra.codigo == 0, qPrintable(outra.texto));
        QVERIFY2(emOrdem(outra.texto, {"já existia.", "já existia.", "já existia.",
                                       "Esquema: já estava na versão " + QString::number(Esquema::versaoPrograma()),
                                       "Nada foi alterado"}),
                 qPrintable(outra.texto));

        // What a workstation sees: the database of the account, made as the program makes its own.
        const Saida esquema = roda({"schema"}, casa.path());
        QVERIFY2(esquema.codigo == 0, qPrintable(esquema.texto));
        QVERIFY2(esquema.texto.contains(QString("Versão do esquema: %1").arg(Esquema::versaoPrograma())),
                 qPrintable(esquema.texto));
        // The schema command must also not report the "(embutido)" connection.
        QVERIFY2(!esquema.texto.contains("(embutido)"), qPrintable(esquema.texto));
        // The old-schema row is left out; for the others the database is opened as SYSDBA to check
        // its owner, page size, character set and city rows.
        if (estado != "antigo") {
            QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", "conferencia");
            db.setHostName(ServidorTeste::host());
            db.setPort(srv.porta());
            db.setDatabaseName(banco);
            db.setUserName("SYSDBA");
            db.setPassword(srv.senhaSysdba());
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            QCOMPARE(Sql::valor("select trim(mon$owner) from mon$database", {}, db).toString(), QString("COLMEIA_SYS"));
            QCOMPARE(Sql::valor("select mon$page_size from mon$database", {}, db).toInt(), 8192);
            QCOMPARE(Sql::valor("select trim(rdb$character_set_name) from rdb$database", {}, db).toString(),
                     QString("WIN1252"));
            // Cities must have rows unless the municipalities file is absent.
            QVERIFY(Sql::valor("select count(*) from cidades", {}, db).toInt() > 0
                    || !QFile::exists(Esquema::arquivoMunicipios()));
            db.close();
            // The handle is dropped before removeDatabase so the connection is no longer in use.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase("conferencia");
        }
    }

    // The account's name reaches DDL that cannot take parameters: anything but a plain name is refused
    // before the server is touched.
    void contaComNomeInvalido() {
        ServidorTeste srv;
        if (!srv.ativo())
            QSKIP(qPrintable(srv.motivo()));
        QTemporaryDir casa;
        const QString banco = srv.pastaDados() + "/COLMEIA.FDB";
        // Quotes, a semicolon and extra words in the account name must stop setup at the account
        // step.
        escreveIni(casa.path(), srv.porta(), banco, "x password 'y'; drop");
        const Saida s = roda({"server-setup", "--sysdba-password-file", srv.arquivoSenha()}, casa.path());
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.texto.contains("Falha na etapa \"conta do banco de dados\""), qPrintable(s.texto));
        QVERIFY(!QFile::exists(banco));
        // The count stays at one, so no account was created.
        QCOMPARE(Sql::valor("select count(*) from sec$users", {}, srv.sysdba()).toInt(), 1);
    }

    // The program and the schema command on a server that is not ready say, in Portuguese, what is
    // missing and how to make it; the server's own words go to the error log.
    void motivosDaConexao_data() {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QStringList>("motivo");
        QTest::newRow("sem o banco") << "semBanco"
                                     << QStringList{"não existe no servidor", "colmeia server-setup"};
        QTest::newRow("sem a conta interna")
            << "semConta" << QStringList{"não tem a conta interna do COLMEIA (COLMEIA_SYS)", "colmeia server-setup"};
        QTest::newRow("senha da conta própria errada")
            << "senhaErrada" << QStringList{"não aceitou o usuário \"COLMEIA_SYS\"", "User e Pass"};
        // Another machine's server (here another loopback address, so no embedded fallback) not answering.
        QTest::newRow("servidor parado") << "parado" << QStringList{"não respondeu", "a porta das configurações"};
    }
    void motivosDaConexao() {
        QFETCH(QString, estado);
        QFETCH(QStringList, motivo);
        ServidorTeste srv;
        if (!srv.ativo())
            QSKIP(qPrintable(srv.motivo()));
        // The BancoTeste here supplies the scripted dialogs and the folder used below.
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        const ConfigArquivo padrao;
        const QString arquivo = srv.pastaDados() + "/COLMEIA.FDB";
        // The account exists in every row but semConta and parado, and only senhaErrada also gets
        // the database file.
        if (estado != "semConta" && estado != "parado") {
            Sql::executa("create user COLMEIA_SYS password '" + padrao.SenhaInterna + "'", {}, srv.sysdba());
            Sql::executa("grant create database to user COLMEIA_SYS", {}, srv.sysdba());
        }
        if (estado == "senhaErrada")
            Esquema::criaBanco(srv.alvo(arquivo), padrao.UsuarioInterno, padrao.SenhaInterna);
        const QString host = estado == "parado" ? QString("127.0.0.2") : ServidorTeste::host();
        if (estado == "parado")
            srv.para();
        ConfigArquivo& c = sessao().config;
        c.Servidor = host;
        c.Port = srv.porta();
        c.PathBanco = arquivo;
        // Only senhaErrada turns off the default login, so it connects as COLMEIA_SYS with the
        // wrong Pass "outra".
        c.LoginPadrao = estado != "senhaErrada";
        c.User = "COLMEIA_SYS";
        c.Pass = "outra";
        int aberturas = 0;
        // Counts the offers to open the settings and declines them; the failure must offer them
        // exactly once.
        dm().abreConfiguracoes = [&] { ++aberturas; return false; };
        banco.dialogos().espera(Botao::Ok, "Houve uma falha ao conectar ao banco de dados!");
        QVERIFY(!dm().ConectaBanco());
        QCOMPARE(aberturas, 1);
        // The last dialog holds the message the user sees; the server's raw error must be in the
        // log instead, found there through erroConexao.
        const QString texto = banco.dialogos().registros.last().texto;
        QVERIFY2(emOrdem(texto, motivo), qPrintable(texto));
        QVERIFY2(!texto.contains("I/O error") && !texto.contains("Your user name") && !texto.contains("Unable to"),
                 qPrintable(texto));
        QFile log(sessao().arquivoLog());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(!dm().erroConexao().isEmpty());
        QVERIFY(QString::fromUtf8(log.readAll()).contains(dm().erroConexao()));
        // The server was not changed by the attempt.
        QVERIFY(estado == "senhaErrada" || !QFile::exists(arquivo));

        // senhaErrada is left out because escreveIni without an account writes LoginPadrao=1,
        // which would not use the wrong password.
        if (estado != "senhaErrada") {
            escreveIni(banco.pasta(), srv.porta(), arquivo, {}, host);
            // The schema command must fail with exit 1 and give the same reasons.
            const Saida s = roda({"schema"}, banco.pasta());
            QCOMPARE(s.codigo, 1);
            QVERIFY2(emOrdem(s.texto, motivo), qPrintable(s.texto));
            QVERIFY2(!s.texto.contains("I/O error") && !s.texto.contains("Your user name") && !s.texto.contains("Unable to"),
                     qPrintable(s.texto));
        }
    }

    // A workstation keeps the server's database open while a command prints a report from it.
    void estacaoEComandoJuntos() {
        ServidorTeste srv;
        if (!srv.ativo())
            QSKIP(qPrintable(srv.motivo()));
        BancoTeste banco(BancoTeste::Modo::SoPasta);
        const QString arquivo = srv.pastaDados() + "/COLMEIA.FDB";
        escreveIni(banco.pasta(), srv.porta(), arquivo);
        // Setup runs first so the account and the database exist.
        QCOMPARE(roda({"server-setup", "--sysdba-password-file", srv.arquivoSenha()}, banco.pasta()).codigo, 0);
        ConfigArquivo& c = sessao().config;
        c.Servidor = ServidorTeste::host();
        c.Port = srv.porta();
        c.PathBanco = arquivo;
        c.LoginPadrao = true;
        // This process connects to the server's database and keeps it open while the report
        // command runs as a separate process.
        dm().conecta();
        dm().abreConfiguracao();
        QVERIFY(!dm().embutido());
        const int id = Sql::valor("select id from relatorios where titulo = ?", {"Tipos de acesso do sistema"}).toInt();
        QVERIFY(id > 0);
        const QString pdf = banco.pasta() + "acessos.pdf";
        const Saida s = roda({"report", QString::number(id), "--pdf", pdf}, banco.pasta());
        QVERIFY2(s.codigo == 0, qPrintable(s.texto));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The output file must start with the PDF signature.
        QVERIFY(f.read(5) == "%PDF-");
        // The workstation's connection is still up after the command ran.
        QVERIFY(dm().conectado());
        QCOMPARE(Sql::valor("select count(*) from relatorios where id = ?", {id}).toInt(), 1);
    }

    // The password never comes from the command line.
    void senhaNaLinhaDeComando() {
        QTemporaryDir casa;
        // A password given as an argument is refused with exit 2 and the usage text.
        const Saida s = roda({"server-setup", "--sysdba-password", "segredo"}, casa.path());
        QCOMPARE(s.codigo, 2);
        QVERIFY2(s.texto.contains("uso: colmeia server-setup"), qPrintable(s.texto));
    }
};

COLMEIA_TESTE(TestePreparaServidor)
#include "TestePreparaServidor.moc"
