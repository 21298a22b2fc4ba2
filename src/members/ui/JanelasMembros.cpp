/*
 * Registers the two member windows under their main-menu names; each entry calls exec() on the
 * object returned by its instancia().
 */
#include "JanelasMembros.h"

#include "Janelas.h"
#include "TFrmImportaReferencia.h"
#include "TFrmPessoas.h"

void RegistraJanelasMembros() {
    Janelas::registra(QStringLiteral("Pessoasassociados1"), [] { TFrmPessoas::instancia().exec(); });
    Janelas::registra(QStringLiteral("Importarlistasdereferencia1"), [] { TFrmImportaReferencia::instancia().exec(); });
}
