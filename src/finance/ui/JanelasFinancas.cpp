#include "JanelasFinancas.h"

#include "Janelas.h"
#include "TFrmCaixa.h"

void RegistraJanelasFinancas() {
    Janelas::registra(QStringLiteral("Caixa3"), [] { TFrmCaixa::instancia().exec(); });
}
