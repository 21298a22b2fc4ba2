#pragma once

#include <QString>

#include <optional>

// Passwords the program must give back in the clear later (the import sources' logins) are kept sealed:
// XSalsa20-Poly1305 under a key drawn from a setting, a fresh nonce each time. A
// sealed text is "$selo1$" + base64 of nonce and box, so it never holds "|" and reads apart from a
// password of older databases, kept as typed.
namespace SeloSenha {

// The key of the running installation: the key "ChaveOrigens" of section "Config" of the settings file,
// else a built-in default. Every workstation of one database needs the same value.
QString chave();

bool selado(const QString& texto);
QString sela(const QString& senha, const QString& chave = SeloSenha::chave());
// The clear password: a text that is not sealed is taken as typed (older rows); nullopt when a sealed
// text cannot be opened (another key, or damaged).
std::optional<QString> abre(const QString& texto, const QString& chave = SeloSenha::chave());

} // namespace SeloSenha
