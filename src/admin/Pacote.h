#pragma once

#include "ArquivoExtraido.h"

#include <QString>

// The definition container: a zip archive holding exactly one file, stored under its own name without
// folder and encrypted with WinZip AES under the installation's container password (settings key
// "SenhaPacote" of section "Config"; every installation that exchanges files must use the same one).
// Failures are shown as "Erro ao gerar o arquivo!" followed by the reason (title "Informação").

// Packs `arquivo` into `pacote` (created or replaced); deletes `arquivo` afterwards when asked.
bool GravaPacote(const QString& arquivo, const QString& pacote, bool apagaArquivo);
// Extracts the one file of `pacote` into a private temporary folder (never the program folder), which
// goes away with the result; deletes `pacote` afterwards when asked. An empty result means failure
// (already shown). `verifica` has no effect (kept for the callers' sake).
ArquivoExtraido LePacote(const QString& pacote, bool verifica, bool apagaPacote);
// Name of the first entry, read without extracting (no password needed); empty when there is none.
QString NomeNoPacote(const QString& pacote);

namespace Pacote {

// Largest file a container may hold: a definition, a script or a program file is far below it.
constexpr qint64 kMaiorArquivo = 256ll * 1024 * 1024;

// The container password: the settings file's value, or the built-in default when the key is absent.
QString senha();

// The same operations raising Erro with the reason instead of showing it. An empty password is refused.
void grava(const QString& arquivo, const QString& pacote, const QString& senha);
// Extracts into `pasta` (which must exist) and returns the file's name. Refused before anything is
// written: an archive that does not hold exactly one entry, an entry that is not encrypted with AES or
// whose name holds a folder, "..", a drive or an absolute path, a wrong password, a declared size above
// `limite`. While writing, more bytes than declared stop it too. A refused file is not left behind.
QString extrai(const QString& pacote, const QString& pasta, const QString& senha, qint64 limite = kMaiorArquivo);

} // namespace Pacote
