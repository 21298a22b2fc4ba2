#include "Registros.h"

#include "GanchosTelas.h"
#include "Janelas.h"
#include "JanelasTelas.h"
#include "TFrmConfirmaSenha.h"

void RegistraJanelas() {
    RegistraJanelasTelas();
    ganchosTelas().confirmaSenha = [] { return TFrmConfirmaSenha::instancia().executa(); };
}
