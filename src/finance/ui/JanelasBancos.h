#pragma once

// Puts the banks, the bank accounts and the suppliers on the main menu ("Bancos1", "Contasbancrias1",
// "Fornecedores1"; the main toolbar's "Fornecedores [F3]" runs the last).
void RegistraJanelasBancos();
