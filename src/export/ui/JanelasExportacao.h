#pragma once

// Puts the export windows on the main menu ("Ferramentas" › "Exportações") and fills its two
// "Exportar" submenus.
void RegistraJanelasExportacao();
