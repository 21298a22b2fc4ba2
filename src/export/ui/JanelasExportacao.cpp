#include "JanelasExportacao.h"

#include "Janelas.h"
#include "TFrmExportacao.h"

void RegistraJanelasExportacao() {
    Janelas::registra(QStringLiteral("Geradordeexportaes1"), [] { TFrmExportacao::instancia().exec(); });
}
