/*
 * Seals and opens the import sources' passwords with libsodium's secretbox. sela derives a 32-byte
 * box key from the setting, draws a random nonce and encrypts, then writes the prefix plus base64
 * of nonce, tag and ciphertext. abre reverses that layout and rejects any text whose tag does not
 * check. Both start the library first and take the key text from chave() unless given one.
 */
#include "SeloSenha.h"

#include "ArquivoIni.h"
#include "Erro.h"
#include "Sessao.h"

#include <QByteArray>

#include <sodium.h>

namespace SeloSenha {

namespace {

const QLatin1String kPrefixo("$selo1$");

void iniciaSodium() {
    // sodium_init runs once per process; a failure is remembered, and every later call throws
    // again.
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw Erro(QStringLiteral("Falha ao iniciar a biblioteca de criptografia."));
}

// The box key: a keyed hash of the setting, so a key of any length gives 32 bytes and the same setting
// used elsewhere gives another key.
QByteArray chaveCaixa(const QString& chave) {
    static const QByteArray contexto("COLMEIA: senhas das origens de importacao");
    const QByteArray texto = chave.toUtf8();
    QByteArray k(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    crypto_generichash(reinterpret_cast<unsigned char*>(k.data()), static_cast<size_t>(k.size()),
                       reinterpret_cast<const unsigned char*>(texto.constData()), static_cast<unsigned long long>(texto.size()),
                       reinterpret_cast<const unsigned char*>(contexto.constData()), static_cast<size_t>(contexto.size()));
    return k;
}

} // namespace

QString chave() {
    static const QString padrao = QStringLiteral("Ori#Colm!4vB8kQ1z");
    // The settings file is read on every call, so each sela or abre without an explicit key sees
    // the current value.
    return ArquivoIni(sessao().arquivoConfig()).texto(QStringLiteral("Config"), QStringLiteral("ChaveOrigens"), padrao);
}

bool selado(const QString& texto) {
    return texto.startsWith(kPrefixo);
}

QString sela(const QString& senha, const QString& chave) {
    iniciaSodium();
    const QByteArray claro = senha.toUtf8();
    const QByteArray k = chaveCaixa(chave);
    // The layout is nonce, then tag, then ciphertext as long as the clear text. A 5-byte password
    // gives 24+16+5 = 45 bytes, which is 60 base64 characters, or 67 with the prefix.
    QByteArray saida(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + claro.size(), Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(saida.data());
    // A fresh random nonce for each seal, so sealing one password twice gives two different texts.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(claro.constData()),
                          static_cast<unsigned long long>(claro.size()), nonce,
                          reinterpret_cast<const unsigned char*>(k.constData()));
    return kPrefixo + QString::fromLatin1(saida.toBase64());
}

std::optional<QString> abre(const QString& texto, const QString& chave) {
    if (!selado(texto))
        return texto;
    iniciaSodium();
    const auto lido = QByteArray::fromBase64Encoding(texto.mid(kPrefixo.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Anything shorter than nonce plus tag cannot be a box. An empty password sealed is exactly 40
    // bytes and opens to an empty text.
    if (!lido || lido.decoded.size() < qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    const QByteArray& dados = lido.decoded;
    const auto* nonce = reinterpret_cast<const unsigned char*>(dados.constData());
    const qsizetype tamanho = dados.size() - qsizetype(crypto_secretbox_NONCEBYTES);
    QByteArray claro(tamanho - qsizetype(crypto_secretbox_MACBYTES), Qt::Uninitialized);
    const QByteArray k = chaveCaixa(chave);
    // Fails when the tag does not check, which covers a different key as well as altered bytes.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(claro.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(tamanho), nonce,
                                   reinterpret_cast<const unsigned char*>(k.constData())) != 0)
        return std::nullopt;
    return QString::fromUtf8(claro);
}

} // namespace SeloSenha
