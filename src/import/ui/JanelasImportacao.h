#pragma once

// Puts the import windows on the main menu ("Ferramentas" › "Importações").
void RegistraJanelasImportacao();
