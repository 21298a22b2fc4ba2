/*
 * Holds the single hook table and runs the two password confirmations, keeping Cancelado true
 * while they run.
 */
#include "GanchosTelas.h"

#include "Sessao.h"

GanchosTelas& GanchosTelas::atual() {
    static GanchosTelas g;
    return g;
}

bool ConfirmaSenha() {
    Sessao& s = sessao();
    s.Cancelado = true;
    const auto& gancho = ganchosTelas().confirmaSenha;
    const bool ok = gancho ? gancho() : true;
    s.Cancelado = !ok;
    return ok;
}

qint64 UsuarioConfirmado() {
    Sessao& s = sessao();
    s.Cancelado = true;
    const auto& gancho = ganchosTelas().confirmaUsuario;
    const qint64 id = gancho ? gancho() : 0;
    // Any id of 0 or less counts as not confirmed and is returned as 0.
    s.Cancelado = id <= 0;
    return id > 0 ? id : 0;
}
