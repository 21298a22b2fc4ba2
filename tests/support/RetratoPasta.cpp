/*
 * Lists every entry below a folder, recursing into subfolders, as relative path, size and SHA-256,
 * then sorts the list so that equal trees give equal lists.
 */
#include "RetratoPasta.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>

QStringList RetratoPasta(const QString& pasta) {
    QStringList r;
    const QDir raiz(pasta);
    QDirIterator it(pasta, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString nome = raiz.relativeFilePath(info.filePath());
        // Only real folders get the trailing-slash line; symbolic links, even to folders, take the
        // file line.
        if (info.isDir() && !info.isSymLink()) {
            r << nome + QLatin1Char('/');
            continue;
        }
        QCryptographicHash h(QCryptographicHash::Sha256);
        QFile f(info.filePath());
        // A file that cannot be opened is still listed, with the hash of no data.
        if (f.open(QIODevice::ReadOnly))
            h.addData(&f);
        r << QStringLiteral("%1 %2 %3").arg(nome).arg(info.size()).arg(QString::fromLatin1(h.result().toHex()));
    }
    r.sort();
    return r;
}
