#pragma once

// Makes the members' windows reachable from the main menu: the people list ("Pessoasassociados1") and
// the import of the reference lists ("Importarlistasdereferencia1").
void RegistraJanelasMembros();
