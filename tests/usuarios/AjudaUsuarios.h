#pragma once

#include "Captura.h"

#include "../screens/AjudaTelas.h"

#include <QString>
#include <QStringList>

class QWidget;

// A user of this module with a hashed password and the rights given as "window/control".
qint64 CriaUsuario(const QString& login, const QString& senha, const QStringList& direitos = {});

int TotalAcessos(const QString& descricao);

