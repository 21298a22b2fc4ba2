#pragma once

#include <QString>
#include <QTime>

// The checks of the login window and of the password confirmation, without the windows.
namespace Login {

// The id of the user of this module with that login and password, or 0. A legacy scrambled password
// that matches is replaced by its hash on the spot.
qint64 confereCredenciais(const QString& login, const QString& senha);

// Office hours: inicio <= hora <= fim.
bool dentroDoExpediente(const QTime& hora, const QTime& inicio, const QTime& fim);

// Whether the user may log in now: the exemption right ("FrmSenha", "Button1") or the office hours of
// the settings row, by the server's clock (by the session's clock when a test fixed it). When refused,
// `mensagem` receives the refusal.
bool podeEntrarAgora(qint64 idUsuario, QString* mensagem);

// Everything a confirmed login does after the checks: session user, the after-login work (fees), the
// audit row. The windows then unlock.
void conclui(qint64 idUsuario, const QString& login);

} // namespace Login
