#pragma once

#include <QByteArray>
#include <QString>

// What comes from the program's maker — a program version, an upgrade script — is taken only with an
// Ed25519 detached signature that verifies against the maker's public key. The key is the settings
// file's "ChavePublicaAtualizacao" (section "Config", 64 hex digits), the built-in one when absent.
namespace AssinaturaFabricante {

QByteArray chavePublica();

// Whether `assinatura` (64 bytes, raw or as 128 hex digits) signs `conteudo` under `chave` (32 bytes).
bool confere(const QByteArray& conteudo, const QByteArray& assinatura, const QByteArray& chave = chavePublica());

// The same for a file and its signature file. False when either cannot be read.
bool confereArquivo(const QString& arquivo, const QString& arquivoAssinatura, const QByteArray& chave = chavePublica());

// The signature file that goes beside a package or an archive: its name with ".sig" in place of ".zip".
QString arquivoAssinatura(const QString& arquivo);

} // namespace AssinaturaFabricante
