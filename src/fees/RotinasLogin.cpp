#include "RotinasLogin.h"

#include "GeracaoMensalidades.h"
#include "ReajusteMensalidades.h"

void ExecutaRotinasLogin() {
    GeracaoMensalidades::GeraMensalidadesAssociados();
    ReajusteMensalidades::ReajustaMensalidades(ReajusteMensalidades::Forma::Login);
}
