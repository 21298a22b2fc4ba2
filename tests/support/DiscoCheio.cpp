/*
 * Mounts a 64 KiB tmpfs over a new temporary folder in the constructor and detaches it in the
 * destructor. `enche` fills the remaining space with one filler file, and `arquivos` leaves that
 * file out, so tests list only their own files on a disk where every further write fails.
 */
#include "DiscoCheio.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

const QString kEnchimento = QStringLiteral("enchimento");

} // namespace

DiscoCheio::DiscoCheio() {
    if (!dir_.isValid())
        return;
    montado_ = ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                       "size=64k,mode=0700") == 0;
}

DiscoCheio::~DiscoCheio() {
    if (montado_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

QString DiscoCheio::caminho(const QString& nome) const {
    return dir_.filePath(nome);
}

void DiscoCheio::enche() {
    const int fd = ::open(QFile::encodeName(caminho(kEnchimento)).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return;
    const char bloco[512] = {};
    // Writes zeroed 512-byte blocks until write stops returning a positive count, which on the
    // full tmpfs is its failure for lack of space.
    while (::write(fd, bloco, sizeof bloco) > 0) {
    }
    ::close(fd);
}

QStringList DiscoCheio::arquivos() const {
    QStringList r = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    r.removeAll(kEnchimento);
    return r;
}
