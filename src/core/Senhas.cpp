/*
 * Hashes passwords with libsodium's crypto_pwhash_str, and checks a typed password against either
 * such a hash or a legacy scrambled value.
 */
#include "Senhas.h"

#include "Erro.h"
#include "Funcoes.h"
#include "Sessao.h"

#include <sodium.h>

namespace Senhas {

namespace {
void iniciaSodium() {
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw Erro(QStringLiteral("Falha ao iniciar a biblioteca de criptografia."));
}
} // namespace

QString hash(const QString& senha) {
    iniciaSodium();
    const QByteArray s = senha.toUtf8();
    char saida[crypto_pwhash_STRBYTES];
    // Interactive limits: a login costs a fraction of a second and some tens of megabytes.
    if (crypto_pwhash_str(saida, s.constData(), static_cast<unsigned long long>(s.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw Erro(QStringLiteral("Memória insuficiente para proteger a senha."));
    // The result is a NUL-terminated ASCII string that carries its own algorithm, salt and limits,
    // so verification needs nothing else.
    return QString::fromLatin1(saida);
}

Conferencia confere(const QString& digitada, const QString& armazenada) {
    // Stored values starting with "$argon2" are hashes; anything else is treated as legacy.
    if (armazenada.startsWith(QLatin1String("$argon2"))) {
        iniciaSodium();
        const QByteArray s = digitada.toUtf8();
        const QByteArray h = armazenada.toLatin1();
        return crypto_pwhash_str_verify(h.constData(), s.constData(), static_cast<unsigned long long>(s.size())) == 0
                   ? Conferencia::Confere
                   : Conferencia::Recusada;
    }
    // An empty stored value is always refused, whatever was typed.
    if (armazenada.isEmpty())
        return Conferencia::Recusada;
    // The legacy check scrambles the typed text with the configured key and demands an exact
    // match.
    return Embaralha(digitada, sessao().config.ChaveSenhas) == armazenada ? Conferencia::ConfereLegada
                                                                          : Conferencia::Recusada;
}

} // namespace Senhas
