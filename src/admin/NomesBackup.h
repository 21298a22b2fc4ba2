#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// Names of the backup files the program makes, and the pruning of automatic backups: only files whose
// whole name is an automatic backup's ("KZPL_dd_mm_yyyy_hh_nn.fbk") are ever removed, so nothing else
// an operator keeps in the folder is touched.
namespace NomesBackup {

// "KZPL_dd_mm_yyyy.fbk", proposed by the menu.
QString doDia(const QDate& dia);
// "KZPL_dd_mm_yyyy_hh_nn.fbk", the automatic and the folder backups.
QString automatico(const QDateTime& momento);
// The date of an automatic backup's name, or an invalid date when the name is not exactly one.
QDate dataDoAutomatico(const QString& nome);
// Names in `pasta` of automatic backups more than 30 whole days older than `hoje`.
QStringList vencidos(const QString& pasta, const QDate& hoje);
// Removes them; returns the names removed.
QStringList poda(const QString& pasta, const QDate& hoje);

} // namespace NomesBackup
