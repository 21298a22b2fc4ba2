#pragma once

// Puts the banks and the bank accounts on the main menu ("Bancos1", "Contasbancrias1").
void RegistraJanelasBancos();
