#pragma once

#include <QString>

// True when the user holds the right (window, control) or the right ("*", "*"). A user id of 0 or
// below means the logged-in user; an empty control has no right. Rights are read from the database at
// every call, so a grant made on another workstation counts at the next check.
bool VerificaAcesso(const QString& controle, const QString& formulario, qint64 idUsuario = 0);
