#pragma once

#include "ArquivoIni.h"
#include "Sessao.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sodium.h>

// A maker's key pair made for a test: its public key goes into the settings file, and it signs files
// the way the maker signs packages and program archives (a detached signature beside the file).
class ChaveFabricante {
public:
    ChaveFabricante() {
        if (sodium_init() < 0)
            qFatal("libsodium");
        publica_.resize(crypto_sign_PUBLICKEYBYTES);
        secreta_.resize(crypto_sign_SECRETKEYBYTES);
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(publica_.data()), reinterpret_cast<unsigned char*>(secreta_.data()));
    }

    const QByteArray& publica() const { return publica_; }

    // Makes this key the installation's "ChavePublicaAtualizacao".
    void instala() const {
        ArquivoIni ini(sessao().arquivoConfig());
        ini.define(QStringLiteral("Config"), QStringLiteral("ChavePublicaAtualizacao"), QString::fromLatin1(publica_.toHex()));
        ini.grava();
    }

    QByteArray assina(const QByteArray& conteudo) const {
        QByteArray a(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(a.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(conteudo.constData()),
                             static_cast<unsigned long long>(conteudo.size()),
                             reinterpret_cast<const unsigned char*>(secreta_.constData()));
        return a;
    }

    // Writes the signature of `arquivo` (hex, as the maker publishes it) to `assinatura`.
    bool assinaArquivo(const QString& arquivo, const QString& assinatura) const {
        QFile f(arquivo), s(assinatura);
        if (!f.open(QIODevice::ReadOnly) || !s.open(QIODevice::WriteOnly))
            return false;
        return s.write(assina(f.readAll()).toHex()) > 0;
    }

private:
    QByteArray publica_, secreta_;
};
