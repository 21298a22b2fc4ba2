#pragma once

// Puts the finance windows on the main menu.
void RegistraJanelasFinancas();
