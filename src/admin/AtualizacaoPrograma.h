#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// New program versions from the maker. The maker's folder (settings key "PastaAtualizacao" of section
// "Config": an http(s) address or a folder) holds "versao.txt" — the published versions, one dotted
// version per line — and for each version n (its digits) "COLMEIA_n.zip" with the program file and
// "COLMEIA_n.sig", the maker's signature of that program file. Versions are installed one at a time.
namespace AtualizacaoPrograma {

QString pastaFabricante();

// Downloads `endereco` (http, https, or a file of the maker's folder) into `arquivo`: only a 2xx answer
// received whole (the announced length, within the time limit) counts; the file appears complete under
// its name or not at all. False with the reason in `erro`.
bool BaixaArquivo(const QString& endereco, const QString& arquivo, QString* erro = nullptr, int limiteMs = 60000);

// The versions the maker publishes; empty when they could not be read (three attempts).
QStringList versoesPublicadas();

// The published version to install after `instalada`: the lowest above it; empty when none.
QString proxima(const QStringList& publicadas, const QString& instalada);

// The "Verificar novas versões" menu item: asks and installs the next version.
void VerificaVersao();

enum class Instalacao { Instalada, NaoEncontrada, SemAssinatura, VersaoErrada, Falhou };
// Downloads, verifies and installs `versao` over `programa`; the old file stays as `programa` + "_".
// Nothing changes in `programa` unless the result is Instalada.
Instalacao instalaVersao(const QString& versao, const QString& programa, QString* erro = nullptr);

// The menu's installation: progress, messages, audit, and the end of the program after a success.
void AtualizaVersao(const QString& versao);

} // namespace AtualizacaoPrograma
