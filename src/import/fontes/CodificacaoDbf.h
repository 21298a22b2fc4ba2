#pragma once

#include <QByteArray>
#include <QString>

// The code page of a dBase-family table: what its language-driver byte (or, in dBase 7, the
// driver's name) says, as a name the text decoder knows. Empty when the table does not say.
namespace CodificacaoDbf {

QString porByte(quint8 driver);
QString porNomeDriver(const QByteArray& nome);

// The name the user typed, with Firebird's names of code pages (WIN1252, DOS850) taken as well.
QString escolhida(const QString& nome);

// Read when the table is unmarked and the user picked nothing.
inline QString padrao() { return QStringLiteral("IBM850"); }

} // namespace CodificacaoDbf
