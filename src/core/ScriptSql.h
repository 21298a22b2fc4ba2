#pragma once

#include <QString>
#include <QStringList>

// Splits an SQL script into statements the way isql does: ";" ends a statement unless "SET TERM"
// changed the terminator (needed for procedures and triggers); text inside quotes and comments never
// ends a statement. The SET TERM lines themselves are not returned.
QStringList DivideScript(const QString& script);
