#include "JanelasContas.h"

#include "Janelas.h"
#include "TFrmContas.h"
#include "TFrmPlanoContas.h"
#include "TFrmTipoNatureza.h"

void RegistraJanelasContas() {
    Janelas::registra(QStringLiteral("Contasapagarreceber1"), [] { TFrmContas::instancia().exec(); });
    Janelas::registra(QStringLiteral("Planodecontas1"), [] { TFrmPlanoContas::instancia().exec(); });
    Janelas::registra(QStringLiteral("iposdenaturezaparaordensdeservio1"), [] { TFrmTipoNatureza::instancia().exec(); });
}
