#pragma once

// "Remessa de cobrança" of the main menu, the whole flow through Dialogos: the file chosen, the
// remittance written, what went or why nothing did shown.
void GeraRemessaCobranca();
