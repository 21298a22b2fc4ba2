/*
 * Runs the after-login work in order: this month's fees for associates first, then the
 * login-driven readjustment of overdue fees.
 */
#include "RotinasLogin.h"

#include "GeracaoMensalidades.h"
#include "Janelas.h"
#include "ReajusteMensalidades.h"

void ExecutaRotinasLogin() {
    GeracaoMensalidades::GeraMensalidadesAssociados();
    ReajusteMensalidades::ReajustaMensalidades(ReajusteMensalidades::Forma::Login);
}

void RegistraRotinasLogin() {
    Janelas::defineAposLogin(ExecutaRotinasLogin);
}
