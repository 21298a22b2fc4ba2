#pragma once

// Puts the note, guide and protocol windows on the main menu ("Notasfiscais1", "GTA1", "Protocolo1",
// "iposdeprotocolo1").
void RegistraJanelasDocumentos();
