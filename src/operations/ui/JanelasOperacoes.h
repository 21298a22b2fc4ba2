#pragma once

// Puts the items, vehicles, carriers and service types on the main menu, and the item register's
// "Novo" behind the "Cadastrar item / produto" of the property products.
void RegistraJanelasOperacoes();
