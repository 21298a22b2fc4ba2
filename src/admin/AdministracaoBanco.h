#pragma once

#include "TrabalhoBackup.h"

#include <QString>
#include <functional>

// The operations behind "Ferramentas": backup, restore, maintenance, the automatic backup at exit, and
// forcing everyone out of the database and letting them back in. Talks to the user only through the
// session's dialogs; the progress window plugs in through `janela`.
namespace AdministracaoBanco {

// Shows the progress window modally running the job (the program installs it). Unset: the job runs
// without a window.
std::function<void(TrabalhoBackup&)>& janela();

bool ExecutaBackup(const QString& arquivo, bool mensagens);
// Asks first (with messages); refuses while others are connected; closes the program's connection,
// restores through a validated scratch copy, and connects again.
bool ExecutaRestauracao(const QString& arquivo, bool mensagens);
// A backup and a restore over the live database, which rebuilds it; only with nobody else connected.
bool ManutencaoBanco();
// Asks, then shuts the database down for a single user, ending every other attachment, and waits for it.
// Returns whether it was done.
bool DerrubaConexoes();
// Brings the database back online. Returns whether the server did it.
bool ReativaBanco();

// Whether this workstation counts as the server: `Servidor` says "localhost", or the terminal's name
// contains the server's name.
bool noServidor();
// The menu items.
void GerarBackup();
void RestaurarBackup();
void Manutencao();
// The exit sequence's automatic backup: only where its folder is on this machine.
void BackupAutomatico();

} // namespace AdministracaoBanco
