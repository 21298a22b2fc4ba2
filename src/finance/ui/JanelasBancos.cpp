/*
 * Registers the bank, bank-account and supplier list windows under their menu names, each opening
 * its one shared instance, and installs the OFX import in the banks' hook.
 */
#include "JanelasBancos.h"

#include "GanchosBancos.h"
#include "ImportaArquivoOFX.h"
#include "Janelas.h"
#include "TFrmBancos.h"
#include "TFrmContasBanco.h"
#include "TFrmFornecedores.h"

void RegistraJanelasBancos() {
    Janelas::registra(QStringLiteral("Bancos1"), [] { TFrmBancos::instancia().exec(); });
    Janelas::registra(QStringLiteral("Contasbancrias1"), [] { TFrmContasBanco::instancia().exec(); });
    Janelas::registra(QStringLiteral("Fornecedores1"), [] { TFrmFornecedores::instancia().exec(); });
    ganchosBancos().importaOfx = ImportaArquivoOFX;
}
