/*
 * Starts a private Firebird server for one test. The constructor calls inicia, which checks the
 * installed programs, picks a free loopback port, and builds a root folder with its own settings
 * and a copy of the security database. It then sets a random SYSDBA password through isql, starts
 * the server and polls the port until the server accepts connections. Each failed step stores its
 * reason in motivo_ and returns false. sysdba lazily creates an administration database and a
 * named Qt connection; the destructor closes and removes that connection before para stops the
 * process.
 */
#include "ServidorTeste.h"

#include "Esquema.h"
#include "MotorEmbutido.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlError>
#include <QThread>

#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kPrograma = QStringLiteral("/usr/sbin/firebird");
const QString kIsql = QStringLiteral("/usr/bin/isql-fb");
const QString kSegurancaInstalada = QStringLiteral("/var/lib/firebird/3.0/system/security3.fdb");

// A port nothing listens on now: the system picks one for a socket bound to port 0.
int portaLivre() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    int porta = 0;
    // Binding to port 0 makes the kernel assign a port, which getsockname reads back. Any failure
    // leaves 0, which inicia reports as no free port.
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0
        && ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
        porta = ntohs(a.sin_port);
    ::close(s);
    return porta;
}

// True when a TCP connection to the loopback port succeeds; inicia polls this to learn that the
// server has begun listening.
bool atende(int porta) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(quint16(porta));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

// The account the server runs as: `firebird` when this process may switch to it.
const passwd* contaServidor() {
    // Only a root process can switch accounts, so for any other user this returns null and the
    // server runs as the current user.
    return ::geteuid() == 0 ? ::getpwnam("firebird") : nullptr;
}

// With no account to switch to, nothing needs handing over and this reports success; otherwise the
// path goes to the firebird user and group.
bool entrega(const QString& caminho) {
    const passwd* c = contaServidor();
    return !c || ::chown(QFile::encodeName(caminho).constData(), c->pw_uid, c->pw_gid) == 0;
}

} // namespace

ServidorTeste::ServidorTeste() {
    // inicia may fail after launching the server, for example when the port never answers in time.
    // The process is then killed, so that ativo() reports false.
    if (!inicia() && processo_) {
        processo_->kill();
        processo_->waitForFinished(5000);
    }
}

ServidorTeste::~ServidorTeste() {
    // The QSqlDatabase handle must leave its scope before removeDatabase, which warns about
    // connections still in use.
    if (!conexao_.isEmpty()) {
        {
            QSqlDatabase db = QSqlDatabase::database(conexao_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(conexao_);
    }
    para();
}

QString ServidorTeste::arquivoSenha() const {
    return dir_.filePath(QStringLiteral("SYSDBA.password"));
}

QString ServidorTeste::pastaDados() const {
    return dir_.filePath(QStringLiteral("dados"));
}

QString ServidorTeste::alvo(const QString& caminho) const {
    return host() + QLatin1Char('/') + QString::number(porta_) + QLatin1Char(':') + caminho;
}

bool ServidorTeste::rodaComoServidor(QProcess& p, const QString& programa, const QStringList& args) {
    // isql and the server get the same environment: FIREBIRD points at the private root, lock and
    // temporary files stay inside the test folder, and the data folder is the working folder.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), dir_.filePath(QStringLiteral("raiz")));
    env.insert(QStringLiteral("FIREBIRD_LOCK"), dir_.filePath(QStringLiteral("trava")));
    env.insert(QStringLiteral("FIREBIRD_TMP"), pastaDados());
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(pastaDados());
    if (const passwd* c = contaServidor()) {
        const uid_t uid = c->pw_uid;
        const gid_t gid = c->pw_gid;
        // Runs in the child before exec. Supplementary groups are dropped first, then the group
        // and finally the user changes, since after setuid the process could no longer change
        // groups. Any failure exits with 126, so the program never starts under the wrong account.
        p.setChildProcessModifier([uid, gid] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
                ::_exit(126);
        });
    }
    p.start(programa, args);
    // Only waits for the process to start; whether it worked is judged by the caller.
    return p.waitForStarted(10000);
}

bool ServidorTeste::inicia() {
    if (!dir_.isValid()) {
        motivo_ = QStringLiteral("sem pasta temporária");
        return false;
    }
    const QString origem = MotorEmbutido::raizInstalada();
    if (origem.isEmpty() || !QFileInfo(kPrograma).isExecutable() || !QFileInfo(kIsql).isExecutable()
        || !QFileInfo(kSegurancaInstalada).isReadable()) {
        motivo_ = QStringLiteral("o servidor Firebird não está instalado (pacote firebird3.0-server) ou seu banco de "
                                 "segurança não pode ser lido");
        return false;
    }
    // As root the server must run as firebird, so a missing account stops here rather than running
    // the server as root.
    if (::geteuid() == 0 && !contaServidor()) {
        motivo_ = QStringLiteral("não há o usuário firebird do sistema");
        return false;
    }
    porta_ = portaLivre();
    if (porta_ == 0) {
        motivo_ = QStringLiteral("nenhuma porta livre");
        return false;
    }
    const QString raiz = dir_.filePath(QStringLiteral("raiz"));
    const QString seguranca = pastaDados() + QStringLiteral("/security3.fdb");
    // The server reaches its own files through the test's folder.
    ::chmod(QFile::encodeName(dir_.path()).constData(), 0711);
    // The temporary folder is private to its owner, and 0711 lets the server's account pass
    // through it without listing it. montaRaiz also receives extra settings: a Super server bound
    // to loopback on the chosen port, using the copied security database.
    if (!QDir().mkpath(raiz) || !QDir().mkpath(pastaDados()) || !QDir().mkpath(dir_.filePath(QStringLiteral("trava")))
        || !MotorEmbutido::montaRaiz(origem, raiz,
                                     QByteArrayLiteral("ServerMode = Super\nRemoteBindAddress = 127.0.0.1\n")
                                         + "RemoteServicePort = " + QByteArray::number(porta_) + '\n'
                                         + "SecurityDatabase = " + QFile::encodeName(seguranca) + '\n')
        || !QFile::copy(kSegurancaInstalada, seguranca)) {
        motivo_ = QStringLiteral("não foi possível montar a pasta do servidor");
        return false;
    }
    {
        QFile conf(raiz + QStringLiteral("/databases.conf"));
        if (!conf.open(QIODevice::WriteOnly)) {
            motivo_ = QStringLiteral("não foi possível gravar databases.conf");
            return false;
        }
        // The alias entry refuses remote access to the security database, so only local,
        // file-level access can reach it.
        conf.write("security.db = " + QFile::encodeName(seguranca) + "\n{\n\tRemoteAccess = false\n}\n");
    }
    // Owner-only permissions, with the ownership handed over just below, leave the copy readable
    // and writable only by the server's account.
    QFile::setPermissions(seguranca, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const QString& p : {pastaDados(), dir_.filePath(QStringLiteral("trava")), seguranca})
        if (!entrega(p)) {
            motivo_ = QStringLiteral("não foi possível entregar a pasta ao usuário firebird");
            return false;
        }

    // Each of the 16 characters is drawn from this alphabet, where sizeof minus one skips the
    // terminating NUL. The alphabet has no quote, so the password fits inside the quoted text
    // written below and in the isql statement.
    static const char letras[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    for (int i = 0; i < 16; ++i)
        senha_ += QLatin1Char(letras[QRandomGenerator::global()->bounded(int(sizeof letras - 1))]);
    {
        QFile f(arquivoSenha());
        if (!f.open(QIODevice::WriteOnly)) {
            motivo_ = QStringLiteral("não foi possível gravar o arquivo de senha");
            return false;
        }
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.write("# Password for firebird SYSDBA user\n\nISC_USER=sysdba\nISC_PASSWORD=\"" + senha_.toUtf8() + "\"\n");
    }

    // SYSDBA and its password go into the security database with the embedded engine, before the
    // server holds the file.
    QProcess isql;
    // isql runs under the same account and environment that the server will use.
    if (!rodaComoServidor(isql, kIsql, {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), seguranca})) {
        motivo_ = QStringLiteral("isql-fb não iniciou");
        return false;
    }
    // The statements go in on standard input, and closing the write channel ends that input so
    // isql exits.
    isql.write("create or alter user SYSDBA password '" + senha_.toUtf8() + "';\ncommit;\nexit;\n");
    isql.closeWriteChannel();
    // A nonzero exit code, or no exit within 30 s, fails with isql's merged output as the reason.
    if (!isql.waitForFinished(30000) || isql.exitCode() != 0) {
        motivo_ = QStringLiteral("isql-fb não definiu a senha do SYSDBA: ") + QString::fromLocal8Bit(isql.readAll());
        return false;
    }

    processo_ = std::make_unique<QProcess>();
    if (!rodaComoServidor(*processo_, kPrograma, {})) {
        motivo_ = QStringLiteral("o servidor não iniciou");
        return false;
    }
    // Polls every 50 ms for up to 20 s and gives up early when the server process is no longer
    // running, reporting its output.
    const QDeadlineTimer prazo(20000);
    while (!atende(porta_)) {
        if (processo_->state() != QProcess::Running || prazo.hasExpired()) {
            motivo_ = QStringLiteral("o servidor não passou a atender na porta %1: %2")
                          .arg(porta_)
                          .arg(QString::fromLocal8Bit(processo_->readAll()));
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

QSqlDatabase ServidorTeste::sysdba() {
    if (!conexao_.isEmpty())
        return QSqlDatabase::database(conexao_, false);
    const QString arquivo = pastaDados() + QStringLiteral("/administracao.fdb");
    // The database is created through the running server as SYSDBA, inside the data folder where
    // the server may write.
    Esquema::criaBanco(alvo(arquivo), QStringLiteral("SYSDBA"), senha_);
    // The name includes the port, so servers on different ports get separate connections; the
    // destructor removes this one.
    conexao_ = QStringLiteral("servidor_teste_%1").arg(porta_);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), conexao_);
    db.setHostName(host());
    db.setPort(porta_);
    db.setDatabaseName(arquivo);
    db.setUserName(QStringLiteral("SYSDBA"));
    db.setPassword(senha_);
    // A failed open only warns, and the caller still receives the unopened handle.
    if (!db.open())
        qWarning("ServidorTeste: %s", qPrintable(db.lastError().text()));
    return db;
}

void ServidorTeste::para() {
    // Asks the process to terminate, then kills it after 10 s. Once the process has ended, later
    // calls such as the destructor's return at once.
    if (!processo_ || processo_->state() == QProcess::NotRunning)
        return;
    processo_->terminate();
    if (!processo_->waitForFinished(10000)) {
        processo_->kill();
        processo_->waitForFinished(5000);
    }
}
