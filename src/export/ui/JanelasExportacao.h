#pragma once

// Puts the export windows on the main menu ("Ferramentas" › "Exportações").
void RegistraJanelasExportacao();
