#pragma once

#include <QString>
#include <functional>

class QMenu;

// Where modules built later plug into the shared windows. Unset hooks keep the default named below.
struct GanchosTelas {
    static GanchosTelas& atual();

    // The password confirmation asked before every deletion (the users module installs its window).
    // Unset: confirmed, so deletions work before that window exists.
    std::function<bool()> confirmaSenha;
    // The password confirmation that hands something over to whoever confirms (any user of the module):
    // that user's id, or 0 when cancelled. Unset: 0, since a handover must never happen unconfirmed.
    std::function<qint64()> confirmaUsuario;
    // Who answered the last password confirmation (another user of the module may). Unset: the
    // logged-in user.
    std::function<qint64()> usuarioConfirmado;
    // Fills a list window's "Relatórios" menu with the stored reports assigned to the menu `nomeMenu`
    // (the reports catalogue installs it). Unset: the menu stays empty.
    std::function<void(QMenu* menu, const QString& nomeMenu)> carregaMenuRelatorios;
    // Hands the main window's two "Exportar" submenus (definitions, groups) to the export windows, which
    // fill them and keep them up to date. Unset: the submenus stay hidden.
    std::function<void(QMenu* definicoes, QMenu* grupos)> menusExportacao;
};

inline GanchosTelas& ganchosTelas() { return GanchosTelas::atual(); }

// Sets `Cancelado`, asks for the password through the hook and clears `Cancelado` when confirmed.
bool ConfirmaSenha();
// The same for a handover: the id of the user who confirmed, 0 when nobody did (or no hook is installed).
qint64 UsuarioConfirmado();
