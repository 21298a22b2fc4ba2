/*
 * Extracts a definition container into a private temporary folder whose name carries this
 * process's id. Before each new extraction, folders left by processes that no longer exist are
 * found by that id and removed. The QTemporaryDir owned by the object deletes the folder when the
 * object goes.
 */
#include "ArquivoExtraido.h"

#include "Erro.h"
#include "Pacote.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

const QString kInicio = QStringLiteral("colmeia-pacote-");

} // namespace

ArquivoExtraido::ArquivoExtraido() = default;
ArquivoExtraido::~ArquivoExtraido() = default;
ArquivoExtraido::ArquivoExtraido(ArquivoExtraido&&) noexcept = default;
ArquivoExtraido& ArquivoExtraido::operator=(ArquivoExtraido&&) noexcept = default;

QString ArquivoExtraido::prefixo() {
    return kInicio + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-');
}

QString ArquivoExtraido::caminho() const {
    return pasta_ ? pasta_->filePath(nome_) : QString();
}

// Folders of this user whose process no longer exists: an import that was killed.
void ArquivoExtraido::removeAbandonadas() {
    const QDir tmp(QDir::tempPath());
    const QFileInfoList pastas = tmp.entryInfoList({kInicio + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& p : pastas) {
        bool ok = false;
        // Reads the number between the prefix and the next '-': "colmeia-pacote-4242-aB3xYz" gives
        // 4242. The folder is skipped if that number is unreadable or not positive, is this
        // process's own id, belongs to another user, or is a symlink.
        const qint64 pid = p.fileName().mid(kInicio.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
        if (!ok || pid <= 0 || pid == QCoreApplication::applicationPid() || p.ownerId() != ::getuid() || p.isSymLink())
            continue;
        // Signal 0 only probes whether the process exists. Only ESRCH (no such process) removes
        // the folder, so any other failure leaves it in place.
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            QDir(p.absoluteFilePath()).removeRecursively();
    }
}

ArquivoExtraido ArquivoExtraido::de(const QString& pacote, const QString& senha) {
    removeAbandonadas();
    ArquivoExtraido a;
    a.pasta_ = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(prefixo() + QStringLiteral("XXXXXX")));
    if (!a.pasta_->isValid())
        throw Erro(QStringLiteral("Não foi possível criar uma pasta temporária: ") + a.pasta_->errorString());
    // If extrai throws, `a` is destroyed on the way out and its QTemporaryDir removes the folder.
    a.nome_ = Pacote::extrai(pacote, a.pasta_->path(), senha);
    return a;
}
