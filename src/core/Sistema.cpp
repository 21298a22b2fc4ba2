/*
 * Operating-system helpers: copying a file together with its time and permissions, naming the
 * workstation by host name and IPv4 address, and reading the version block embedded in a program
 * file. IPLocal builds on NomeHost. InfoVersao appends its rows to the caller's list, and it
 * reports a missing file through the installed dialogs.
 */
#include "Funcoes.h"

#include "Dialogos.h"
#include "Sessao.h"
#include "Versao.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <unistd.h>

bool CopiaArquivo(const QString& origem, const QString& destino) {
    const QFileInfo fo(origem), fd(destino);
    // Refuses to copy a file onto itself: either the absolute paths are equal, or an existing
    // destination resolves through links to the same file.
    if (fo.absoluteFilePath() == fd.absoluteFilePath()
        || (fd.exists() && fo.canonicalFilePath() == fd.canonicalFilePath()))
        return false;
    // The source is opened first, so a missing source never truncates the destination.
    QFile in(origem);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QFile out(destino);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    char bloco[2048];
    for (;;) {
        const qint64 n = in.read(bloco, sizeof bloco);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (out.write(bloco, n) != n)
            return false;
    }
    // Flushing before setting the time keeps a later buffered write from changing it again.
    out.flush();
    out.setFileTime(fo.lastModified(), QFileDevice::FileModificationTime);
    out.close();
    QFile::setPermissions(destino, in.permissions());
    return true;
}

QString NomeHost() {
    char nome[256] = {};
    // One byte is held back so the zeroed buffer stays terminated even when the name fills it.
    if (gethostname(nome, sizeof nome - 1) != 0)
        return QStringLiteral("localhost");
    return QString::fromLocal8Bit(nome);
}

QString IPLocal() {
    const QByteArray host = NomeHost().toLocal8Bit();
    addrinfo dica{};
    dica.ai_family = AF_INET;
    addrinfo* lista = nullptr;
    QString ip;
    // Only the first IPv4 address of the host name is looked at.
    if (getaddrinfo(host.constData(), nullptr, &dica, &lista) == 0 && lista) {
        char buf[INET_ADDRSTRLEN] = {};
        const auto* sa = reinterpret_cast<sockaddr_in*>(lista->ai_addr);
        if (inet_ntop(AF_INET, &sa->sin_addr, buf, sizeof buf))
            ip = QString::fromLatin1(buf);
        freeaddrinfo(lista);
    }
    if (!ip.isEmpty() && !ip.startsWith(QLatin1String("127.")))
        return ip;
    // Host names that resolve to nothing or only to loopback: an address of an active interface tells
    // the office which workstation it was.
    ifaddrs* ifs = nullptr;
    if (getifaddrs(&ifs) == 0) {
        for (ifaddrs* i = ifs; i; i = i->ifa_next) {
            // Takes the first interface that is up, is not loopback and has an IPv4 address.
            if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP)
                || (i->ifa_flags & IFF_LOOPBACK))
                continue;
            char buf[INET_ADDRSTRLEN] = {};
            if (inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr, buf, sizeof buf)) {
                ip = QString::fromLatin1(buf);
                break;
            }
        }
        freeifaddrs(ifs);
    }
    return ip.isEmpty() ? QStringLiteral("127.0.0.1") : ip;
}

void InfoVersao(const QString& arquivo, QStringList& lista) {
    QFile f(arquivo);
    // A missing file is reported to the user when dialogs are installed; a file that cannot be
    // opened returns silently.
    if (!f.exists()) {
        if (Sessao::atual().dialogos)
            Sessao::atual().dialogos->simples(QStringLiteral("Arquivo não encontrado"));
        return;
    }
    if (!f.open(QIODevice::ReadOnly))
        return;
    // Keeps the version block linked into every program that can read versions.
    volatile const char* ancora = Versao::bloco();
    (void)ancora;
    const QByteArray conteudo = f.readAll();
    // Built from pieces, so that this function's own text does not carry the marker.
    const QByteArray inicio = QByteArray("<<COLMEIA-") + "INFO>>";
    const QByteArray fim = QByteArray("<<") + "FIM>>";
    const qsizetype a = conteudo.indexOf(inicio);
    if (a < 0)
        return;
    // The end marker is searched for only after the start marker, so an earlier end marker is
    // ignored.
    const qsizetype b = conteudo.indexOf(fim, a);
    if (b < 0)
        return;
    const QString bloco = QString::fromUtf8(conteudo.mid(a + inicio.size(), b - a - inicio.size()));
    QHash<QString, QString> v;
    // Pairs are separated by the unit separator 0x1f. Each pair is split at its first "=", pairs
    // without a key are dropped, and a repeated key keeps its last value.
    for (const QString& par : bloco.split(QChar(0x1f), Qt::SkipEmptyParts)) {
        const int eq = par.indexOf(QLatin1Char('='));
        if (eq > 0)
            v.insert(par.left(eq), par.mid(eq + 1));
    }
    const std::pair<const char*, const char*> linhas[] = {
        {"CompanyName", "Empresa.........................."},
        {"FileDescription", "Descrição........................"},
        {"FileVersion", "Versão "},
        {"InternalName", "Nome Interno..................."},
        {"LegalCopyright", "Copyright.........................."},
        {"OriginalFilename", "Nome Original do Arquivo."},
        {"ProductName", "Produto............................."},
        {"ProductVersion", "Versão do Produto............"},
        {"Comments", "Comentários...............:"},
    };
    // Rows come in this fixed order, and only for keys that are present; for example,
    // FileVersion=1.2 gives "Versão : 1.2".
    for (const auto& [chave, rotulo] : linhas)
        if (v.contains(QLatin1String(chave)))
            lista << QString::fromUtf8(rotulo) + QStringLiteral(": ") + v.value(QLatin1String(chave));
    if (v.value(QStringLiteral("Debug")) == QLatin1String("1"))
        lista << QStringLiteral("Atributos: *Debug* ");
    // These two rows are appended whenever a block was found, after any others; the list is never
    // cleared first.
    lista << QStringLiteral("Plataforma (OS): Linux");
    lista << QStringLiteral("Tipo de Arquivo: Aplicação");
}
