#pragma once

// Makes the fee windows reachable: the main menu's "Mensalidades1", "Mensalidadesespeciais1" and
// "iposdevalores1", and the people list's "Mensalidades [F5]" and "Alterar valor padrão de
// mensalidades".
void RegistraJanelasMensalidades();
