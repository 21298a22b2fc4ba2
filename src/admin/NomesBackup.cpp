/*
 * Turns dates into the names of day and automatic backups, and deletes automatic backups past
 * their age. dataDoAutomatico is the single test of whether a name is an automatic backup.
 * vencidos uses it to pick expired names in a folder, and poda deletes what vencidos picks.
 */
#include "NomesBackup.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace NomesBackup {

QString doDia(const QDate& dia) {
    return QStringLiteral("KZPL_") + dia.toString(QStringLiteral("dd_MM_yyyy")) + QStringLiteral(".fbk");
}

QString automatico(const QDateTime& momento) {
    return QStringLiteral("KZPL_") + momento.toString(QStringLiteral("dd_MM_yyyy_HH_mm")) + QStringLiteral(".fbk");
}

QDate dataDoAutomatico(const QString& nome) {
    static const QRegularExpression re(QStringLiteral("^KZPL_(\\d{2})_(\\d{2})_(\\d{4})_(\\d{2})_(\\d{2})\\.fbk$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(nome);
    // The time part only has to be in range; it does not affect the result. Day and month are not
    // checked here: "31_02_2024" gives an invalid QDate, and the file is then treated as not
    // automatic.
    if (!m.hasMatch() || m.captured(4).toInt() > 23 || m.captured(5).toInt() > 59)
        return {};
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

QStringList vencidos(const QString& pasta, const QDate& hoje) {
    QStringList r;
    // Symlinks are listed so they can be skipped below: deleting through a link named like a
    // backup is avoided.
    const QFileInfoList arquivos = QDir(pasta).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& f : arquivos) {
        if (f.isSymLink())
            continue;
        const QDate d = dataDoAutomatico(f.fileName());
        // Whole days only: with hoje on 2 March, a backup dated 31 January (31 days) is expired,
        // while one dated 1 February (30 days) is kept.
        if (d.isValid() && d.daysTo(hoje) > 30)
            r << f.fileName();
    }
    return r;
}

QStringList poda(const QString& pasta, const QDate& hoje) {
    QStringList r;
    const QDir dir(pasta);
    // Names whose removal fails stay out of the result, so the caller learns exactly what was
    // deleted.
    for (const QString& nome : vencidos(pasta, hoje))
        if (QFile::remove(dir.filePath(nome)))
            r << nome;
    return r;
}

} // namespace NomesBackup
