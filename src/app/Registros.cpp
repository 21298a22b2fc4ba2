#include "Registros.h"

#include "GanchosTelas.h"
#include "Janelas.h"
#include "TFrmConfirmaSenha.h"

void RegistraJanelas() {
    ganchosTelas().confirmaSenha = [] { return TFrmConfirmaSenha::instancia().executa(); };
}
