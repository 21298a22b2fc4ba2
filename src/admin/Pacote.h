#pragma once

#include <QString>

// The definition container: a zip archive holding one file, stored under its own name without folder
// and encrypted with WinZip AES-256 under the installation's container password (settings key
// "SenhaPacote" of section "Config"; every installation that exchanges files must use the same one).
// Failures are shown as "Erro ao gerar o arquivo!" followed by the reason (title "Informação").

// Packs `arquivo` into `pacote` (created or replaced); deletes `arquivo` afterwards when asked.
bool GravaPacote(const QString& arquivo, const QString& pacote, bool apagaArquivo);
// Extracts every entry of `pacote` into PastaSistema; deletes `pacote` afterwards when asked. Returns the
// name of the first entry, or empty on failure. `verifica` has no effect (kept for the callers' sake).
QString LePacote(const QString& pacote, bool verifica, bool apagaPacote);
// Name of the first entry, read without extracting (no password needed); empty when there is none.
QString NomeNoPacote(const QString& pacote);

namespace Pacote {

// The container password: the settings file's value, or the built-in default.
QString senha();

// The same operations raising Erro with the reason instead of showing it.
void grava(const QString& arquivo, const QString& pacote, const QString& senha);
// Extracts into `pasta` (which must exist). An entry whose name holds a folder, "..", a drive or an
// absolute path is refused before anything is written, and so is an archive without entries. Each file
// is written whole or not at all.
QString extrai(const QString& pacote, const QString& pasta, const QString& senha);

} // namespace Pacote
