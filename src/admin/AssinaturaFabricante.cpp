/*
 * Checks detached libsodium crypto_sign signatures of files against a public key. The key comes
 * from the configuration file, with a built-in default. A signature file sits beside the file it
 * covers, under the same name with ".sig".
 */
#include "AssinaturaFabricante.h"

#include "ArquivoIni.h"
#include "Sessao.h"

#include <QFile>
#include <QFileInfo>

#include <sodium.h>

namespace AssinaturaFabricante {

QByteArray chavePublica() {
    static const QString padrao = QStringLiteral("90c9c682122d0a1782f7a147e88fa16124503f2730d02409d1557736000b1854");
    const QString hex = ArquivoIni(sessao().arquivoConfig()).texto(QStringLiteral("Config"),
                                                                   QStringLiteral("ChavePublicaAtualizacao"), padrao);
    // Hex that does not decode to the key's size gives no error here; confere refuses it by size
    // instead.
    return QByteArray::fromHex(hex.trimmed().toLatin1());
}

bool confere(const QByteArray& conteudo, const QByteArray& assinatura, const QByteArray& chave) {
    // The key must be exactly crypto_sign_PUBLICKEYBYTES bytes; any other size fails before
    // anything is verified.
    if (sodium_init() < 0 || chave.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    QByteArray a = assinatura.trimmed();
    // Accepts either twice crypto_sign_BYTES hex characters after trimming, or the raw signature
    // bytes as given; any other length is refused.
    if (a.size() == 2 * crypto_sign_BYTES)
        a = QByteArray::fromHex(a);
    else
        a = assinatura;
    if (a.size() != crypto_sign_BYTES)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(a.constData()),
                                       reinterpret_cast<const unsigned char*>(conteudo.constData()),
                                       static_cast<unsigned long long>(conteudo.size()),
                                       reinterpret_cast<const unsigned char*>(chave.constData()))
           == 0;
}

bool confereArquivo(const QString& arquivo, const QString& arquivoAssinatura, const QByteArray& chave) {
    QFile f(arquivo), s(arquivoAssinatura);
    if (!f.open(QIODevice::ReadOnly) || !s.open(QIODevice::ReadOnly))
        return false;
    // Signatures are short; a "signature" file the size of a program is not one.
    if (s.size() > 1024)
        return false;
    // Both files are read whole, but only after the signature file passes the size cap.
    return confere(f.readAll(), s.readAll(), chave);
}

QString arquivoAssinatura(const QString& arquivo) {
    const QFileInfo i(arquivo);
    // completeBaseName drops only the last suffix: "/up/setup.tar.gz" gives "/up/setup.tar.sig".
    return i.path() + QLatin1Char('/') + i.completeBaseName() + QStringLiteral(".sig");
}

} // namespace AssinaturaFabricante
