#pragma once

#include <QString>

// User passwords are kept as Argon2id hashes. Databases of older installations hold them scrambled
// with the user-password key; such a password is accepted once and replaced by a hash at that login.
namespace Senhas {

QString hash(const QString& senha);

enum class Conferencia { Recusada, Confere, ConfereLegada };
// Compares a typed password with the stored value (a hash, or a legacy scrambled password).
Conferencia confere(const QString& digitada, const QString& armazenada);

} // namespace Senhas
