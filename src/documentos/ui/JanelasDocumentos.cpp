/*
 * Ties each main-menu item name to a function that opens the matching document window's single
 * instance with exec().
 */
#include "JanelasDocumentos.h"

#include "Janelas.h"
#include "TFrmGTA.h"
#include "TFrmNotas.h"
#include "TFrmProtocolo.h"
#include "TFrmTipoProtocolo.h"

void RegistraJanelasDocumentos() {
    Janelas::registra(QStringLiteral("Notasfiscais1"), [] { TFrmNotas::instancia().exec(); });
    Janelas::registra(QStringLiteral("GTA1"), [] { TFrmGTA::instancia().exec(); });
    Janelas::registra(QStringLiteral("Protocolo1"), [] { TFrmProtocolo::instancia().exec(); });
    Janelas::registra(QStringLiteral("iposdeprotocolo1"), [] { TFrmTipoProtocolo::instancia().exec(); });
}
