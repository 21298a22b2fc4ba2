/*
 * Registers the definition and group windows under their menu action names, each running its
 * single instance with exec(), and gives the screen hooks the installer of the export submenus.
 */
#include "JanelasExportacao.h"

#include "GanchosTelas.h"
#include "Janelas.h"
#include "MenusExportacao.h"
#include "TFrmExportacao.h"
#include "TFrmGruposExportacao.h"

void RegistraJanelasExportacao() {
    Janelas::registra(QStringLiteral("Geradordeexportaes1"), [] { TFrmExportacao::instancia().exec(); });
    Janelas::registra(QStringLiteral("Listasdegrupos1"), [] { TFrmGruposExportacao::instancia().exec(); });
    ganchosTelas().menusExportacao = InstalaMenusExportacao;
}
