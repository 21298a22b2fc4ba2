#pragma once

// Puts the accounts, chart of accounts and nature-type windows on the main menu.
void RegistraJanelasContas();
