#pragma once

// Puts the guide and protocol windows on the main menu ("GTA1", "Protocolo1", "iposdeprotocolo1").
void RegistraJanelasDocumentos();
