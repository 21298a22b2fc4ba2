/*
 * Builds a per-user root folder for the embedded Firebird engine. It finds an installed root and
 * makes a folder that only this user can write. In that folder it links the libraries, plugins and
 * messages back to the installed root, gives intl real files, and writes a firebird.conf carrying
 * the program's adjustments. prepara does this once per process and points the FIREBIRD variable
 * at the result, and raiz reports it. explica maps engine error texts to messages for the user.
 */
#include "MotorEmbutido.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <ibase.h>

#include <cerrno>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>

namespace MotorEmbutido {

namespace {

// Set only after the root was completely built; empty when prepara kept the installed root or
// FIREBIRD was already given.
QString& raizAtual() {
    static QString r;
    return r;
}

bool ehRaiz(const QString& pasta) {
    return QFileInfo(pasta + QStringLiteral("/plugins")).isDir() && QFileInfo::exists(pasta + QStringLiteral("/firebird.msg"));
}

// A folder that only this user can write: created with 0700, or already ours and closed to others.
// Anything else (another owner, a link, open permissions that cannot be closed) is refused, because
// whoever can write the engine's settings decides which libraries it loads.
bool pastaPrivada(const QString& pasta) {
    const QByteArray p = QFile::encodeName(pasta);
    // EEXIST lets an existing path through to the ownership checks below, since mkdir leaves it
    // untouched.
    if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    // lstat rather than stat, so a symbolic link placed at the path is seen as a link and refused
    // instead of followed.
    if (::lstat(p.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    // Any group or other bit is closed: a 0755 folder becomes 0700, and one whose mode cannot be
    // changed is refused.
    if ((st.st_mode & 077) != 0 && ::chmod(p.constData(), 0700) != 0)
        return false;
    return true;
}

QString escolhePasta() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // The user's cache location comes first; when it is unavailable or refused, the temporary
    // folder is used with the effective uid in the name, so users never share a folder.
    if (!cache.isEmpty() && QDir().mkpath(cache + QStringLiteral("/colmeia"))) {
        const QString p = cache + QStringLiteral("/colmeia/firebird");
        if (pastaPrivada(p))
            return QFileInfo(p).canonicalFilePath();
    }
    const QString p = QDir::tempPath() + QStringLiteral("/colmeia-firebird-") + QString::number(::geteuid());
    return pastaPrivada(p) ? QFileInfo(p).canonicalFilePath() : QString();
}

// The installed settings, with the keys that `ajustes` sets replaced by its lines.
QByteArray configuracao(const QString& origem, const QByteArray& ajustes) {
    QList<QByteArray> chaves;
    for (const QByteArray& linha : ajustes.split('\n'))
        if (linha.contains('=') && !linha.trimmed().startsWith('#'))
            chaves << linha.left(linha.indexOf('=')).trimmed().toLower();
    QByteArray r;
    QFile f(origem + QStringLiteral("/firebird.conf"));
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray& linha : f.readAll().split('\n')) {
            const QByteArray t = linha.trimmed().toLower();
            // A line is dropped when, trimmed and lower-cased, it starts with a key followed only
            // by blanks and '='. "servermode=Classic" goes, but "#ServerMode = X" and "servermodex
            // = 1" stay.
            if (std::any_of(chaves.begin(), chaves.end(), [&](const QByteArray& c) {
                    return t.startsWith(c) && t.mid(c.size()).trimmed().startsWith('=');
                }))
                continue;
            r += linha + '\n';
        }
        // Trailing blank lines are cut to one newline, and the adjustments then follow after a
        // single empty line; an unreadable file gives just a newline and the adjustments.
        while (r.endsWith("\n\n"))
            r.chop(1);
    }
    r += '\n' + ajustes;
    if (!r.endsWith('\n'))
        r += '\n';
    return r;
}

// Files are made aside and renamed over the old ones: another process starting meanwhile always finds
// a complete file.
bool substitui(const QString& novo, const QString& final) {
    // rename replaces the target in one step; on failure the aside file is removed, so no
    // pid-named leftover stays behind.
    if (::rename(QFile::encodeName(novo).constData(), QFile::encodeName(final).constData()) == 0)
        return true;
    QFile::remove(novo);
    return false;
}

// The engine knows its character-set library by its real path and looks it up again under
// $(root)/intl: through a link the two differ and every character set but the built-in ones goes
// missing. So intl is a real folder holding the files themselves (hard links, or copies).
bool montaIntl(const QString& origem, const QString& destino) {
    const QString pasta = destino + QStringLiteral("/intl");
    // An intl that is a symbolic link is removed so that a real folder can take its place.
    if (QFileInfo(pasta).isSymLink())
        QFile::remove(pasta);
    if (!QDir().mkpath(pasta))
        return false;
    const QDir fontes(origem + QStringLiteral("/intl"));
    for (const QString& nome : fontes.entryList(QDir::Files)) {
        const QFileInfo alvo(fontes.absoluteFilePath(nome));
        const QString real = alvo.canonicalFilePath();
        const QString final = pasta + QLatin1Char('/') + nome;
        const QFileInfo atual(final);
        // A file that already matches by size and modification time is kept, so repeated starts
        // copy nothing; this is why copies receive the source's time below.
        if (atual.exists() && !atual.isSymLink() && atual.size() == alvo.size()
            && atual.lastModified() == alvo.lastModified())
            continue;
        // The aside name carries this process's id, so two processes preparing at once never write
        // the same temporary file.
        const QString novo = final + QStringLiteral(".") + QString::number(::getpid());
        QFile::remove(novo);
        // A hard link to the real file is tried first; when it fails (for example across
        // filesystems), a copy is made instead.
        if (::link(QFile::encodeName(real).constData(), QFile::encodeName(novo).constData()) != 0) {
            if (!QFile::copy(real, novo))
                return false;
            QFile copia(novo);
            if (!copia.open(QIODevice::ReadWrite) || !copia.setFileTime(alvo.lastModified(), QFileDevice::FileModificationTime))
                return false;
        }
        if (!substitui(novo, final))
            return false;
    }
    return true;
}

} // namespace

bool montaRaiz(const QString& origem, const QString& destino, const QByteArray& ajustes) {
    if (!montaIntl(origem, destino))
        return false;
    // Everything else becomes a symbolic link to the installed entry; an entry missing from the
    // installed root is skipped.
    for (const char* nome : {"lib", "plugins", "UDF", "firebird.msg", "plugins.conf"}) {
        const QString alvo = origem + QLatin1Char('/') + QLatin1String(nome);
        const QString link = destino + QLatin1Char('/') + QLatin1String(nome);
        if (!QFileInfo::exists(alvo))
            continue;
        // A link that already points at the installed entry is left alone.
        if (QFileInfo(link).symLinkTarget() == QFileInfo(alvo).absoluteFilePath())
            continue;
        const QString novo = link + QStringLiteral(".") + QString::number(::getpid());
        QFile::remove(novo);
        if (!QFile::link(alvo, novo) || !substitui(novo, link))
            return false;
    }
    const QByteArray conf = configuracao(origem, ajustes);
    const QString arquivo = destino + QStringLiteral("/firebird.conf");
    QFile atual(arquivo);
    // The settings are written only when their content differs, and through QSaveFile, so a reader
    // never sees a half-written file.
    if (atual.open(QIODevice::ReadOnly) && atual.readAll() == conf)
        return true;
    QSaveFile f(arquivo);
    return f.open(QIODevice::WriteOnly) && f.write(conf) == conf.size() && f.commit();
}

QString raizInstalada() {
    QStringList candidatas;
    // Debian's layout follows the client library's own folder: <libdir>/firebird/3.0.
    Dl_info info{};
    // The candidates are tried in order, and the one found beside the loaded client library comes
    // first.
    if (::dladdr(reinterpret_cast<void*>(&isc_attach_database), &info) && info.dli_fname)
        candidatas << QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath() + QStringLiteral("/firebird/3.0");
    candidatas << QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0") << QStringLiteral("/usr/lib/firebird/3.0")
               << QStringLiteral("/opt/firebird");
    for (const QString& c : candidatas)
        if (ehRaiz(c))
            return QDir::cleanPath(c);
    return {};
}

void prepara() {
    static std::once_flag uma;
    std::call_once(uma, [] {
        // Every timestamp read becomes a local date and time, and without TZ the C library reads
        // /etc/localtime again for each one. Naming that same file reads it once: same zone, far
        // fewer system calls. An explicit TZ is kept.
        if (!qEnvironmentVariableIsSet("TZ") && QFile::exists(QStringLiteral("/etc/localtime")))
            qputenv("TZ", ":/etc/localtime");
        // An explicit FIREBIRD variable wins: no private root is built and raiz stays empty.
        if (qEnvironmentVariableIsSet("FIREBIRD"))
            return;
        const QString origem = raizInstalada();
        if (origem.isEmpty())
            return;
        const QString destino = escolhePasta();
        // Any failure returns early and leaves FIREBIRD and raiz untouched; the process goes on
        // without the private root.
        if (destino.isEmpty()
            || !montaRaiz(origem, destino,
                          "# Several processes share one embedded database through the lock manager.\n"
                          "ServerMode = SuperClassic\n"))
            return;
        // FIREBIRD is set only after the whole root, settings included, is in place.
        qputenv("FIREBIRD", QFile::encodeName(destino));
        raizAtual() = destino;
    });
}

QString raiz() {
    return raizAtual();
}

// Form for a local file: the server is left empty, so the local wording is chosen.
QString explica(const QString& erroBanco, const QString& arquivo) {
    Destino d;
    d.arquivo = arquivo;
    return explica(erroBanco, d);
}

QString explica(const QString& erroBanco, const Destino& d) {
    // Case-insensitive substring tests on the engine's text, tried in order, where the first match
    // decides. A text holding both "Permission denied" and "No such file" gives the permission
    // message. Unmatched errors give an empty string.
    auto tem = [&](const char* t) { return erroBanco.contains(QLatin1String(t), Qt::CaseInsensitive); };
    const QString aspas = QStringLiteral("\"") + d.arquivo + QStringLiteral("\"");
    const bool servidor = !d.servidor.isEmpty();
    const QString nomeServidor = QStringLiteral("\"") + d.servidor
                                 + (d.porta > 0 ? QStringLiteral(":") + QString::number(d.porta) : QString())
                                 + QStringLiteral("\"");
    const QString preparacao = QStringLiteral("No servidor, rode uma vez \"colmeia server-setup\".");
    if (tem("incompatible with current"))
        return QStringLiteral("O banco de dados %1 já está aberto por outro programa que usa o Firebird de outro modo "
                              "(um servidor Firebird nesta máquina ou um programa com outra configuração do Firebird "
                              "embutido). Feche esse programa ou configure o COLMEIA para usar o servidor.")
            .arg(aspas);
    if (tem("Permission denied") || tem("Permissão negada") || tem("read-only database") || tem("No permission"))
        return QStringLiteral("Sem permissão para ler e gravar o banco de dados %1. Verifique as permissões do arquivo e "
                              "da sua pasta.")
            .arg(aspas);
    if (tem("No such file or directory") || tem("inexistente")) {
        if (servidor)
            return QStringLiteral("O banco de dados %1 não existe no servidor %2. %3").arg(aspas, nomeServidor, preparacao);
        return QStringLiteral("O banco de dados %1 não foi encontrado.").arg(aspas);
    }
    if (tem("unsupported on-disk structure"))
        return QStringLiteral("O banco de dados %1 foi criado por outra versão do Firebird e não pode ser aberto por esta.")
            .arg(aspas);
    if (tem("is not a valid database"))
        return QStringLiteral("O arquivo %1 não é um banco de dados do Firebird.").arg(aspas);
    if (tem("shutdown"))
        return QStringLiteral("O banco de dados %1 está desligado para manutenção.").arg(aspas);
    if (tem("user name and password are not defined")) {
        // For the internal account, the message points to the one-time server setup; for any other
        // user, it names where the password came from.
        if (servidor && d.contaInterna)
            return QStringLiteral("O servidor %1 não tem a conta interna do COLMEIA (%2) ou ela tem outra senha. %3")
                .arg(nomeServidor, d.usuario, preparacao);
        if (servidor)
            return QStringLiteral("O servidor %1 não aceitou o usuário \"%2\" com a senha informada (%3).")
                .arg(nomeServidor, d.usuario, d.origemSenha);
        return QStringLiteral("O usuário ou a senha de acesso ao banco de dados não conferem (%1).").arg(d.origemSenha);
    }
    if (tem("Unable to complete network request") || tem("Failed to establish a connection")
        || tem("Connection refused")) {
        if (servidor)
            return QStringLiteral("O servidor de banco de dados %1 não respondeu. Verifique se o Firebird está ligado "
                                  "nessa máquina e se o servidor e a porta das configurações estão certos.")
                .arg(nomeServidor);
        return QStringLiteral("O servidor de banco de dados não respondeu.");
    }
    return {};
}

} // namespace MotorEmbutido
