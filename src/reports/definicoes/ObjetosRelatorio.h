#pragma once

#include "Sql.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

// Layout objects and property values of the stored report definitions (tables relobjetos and
// relpropriedades, catalogues reltipoobjeto and reltipopropriedade).
//
// Property values are bytes: Windows-1252 text for every kind except the pictures (38, 44), which hold
// JPEG files. Object names are unique across all reports, except that each report's page object (kind 0)
// is always "RLReport1", the name by which the builder and the designer know the report itself.

namespace ObjetosRelatorio {

// Kinds 1 to 4 contain other objects; the parent (33) and holder (53) properties name other objects.
constexpr int kPropriedadePai = 33;
constexpr int kPropriedadeSegue = 53;
inline const QString kNomePagina = QStringLiteral("RLReport1");

// Text of a property value and back (Windows-1252).
QString texto(const QByteArray& valor);
QByteArray bytes(const QString& texto);

// The name prefix of an object kind: its catalogue name, or "Obj" when the catalogue gives none.
QString prefixo(int tipo, const QSqlDatabase& db = Sql::banco());

} // namespace ObjetosRelatorio

// Adds an object named after its kind (prefix + the first free number from 1 + the count of objects of
// that kind); returns the new id, or -1 when anything fails.
qint64 AddObjeto(qint64 idRelatorio, int tipo, int ordem, const QSqlDatabase& db = Sql::banco());
// Stores a property value of an object (an object has one row per kind: an existing row is updated);
// returns the row's id, or -1 when anything fails.
qint64 AddPropriedade(qint64 idObjeto, int tipo, const QByteArray& valor, const QSqlDatabase& db = Sql::banco());
qint64 AddPropriedade(qint64 idObjeto, int tipo, const QString& valor, const QSqlDatabase& db = Sql::banco());

// Renames every object of a report to its kind's prefix plus its id (the page object to "RLReport1") and
// makes every property value that named an object name it under its new name. References are rewritten
// from the names as they were before the pass and the objects pass through temporary names, so no
// reference is captured by another object. An object of another report that holds one of the new names
// has its own report put in order first. Raises ErroBanco on failure.
void CorrigeNomes(qint64 idRelatorio, const QSqlDatabase& db = Sql::banco());

// Renumbers `ordem`: containers first, each after its parent, then the plain controls in their previous
// order. Containers whose parent is not a container of the report placed before them (a plain control,
// "RLReport1", a missing object, a cycle) follow the others. Raises ErroBanco on failure.
void OrdenaObjetos(qint64 idRelatorio, const QSqlDatabase& db = Sql::banco());
