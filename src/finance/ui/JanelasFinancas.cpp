/*
 * Registers the cash book, remittance and return windows; the return window is a fresh dialog on
 * each opening, not a shared instance.
 */
#include "JanelasFinancas.h"

#include "GeraRemessaCobranca.h"
#include "Janelas.h"
#include "TFrmCaixa.h"
#include "TFrmRetornoCobranca.h"

void RegistraJanelasFinancas() {
    Janelas::registra(QStringLiteral("Caixa3"), [] { TFrmCaixa::instancia().exec(); });
    Janelas::registra(QStringLiteral("Remessadecobranca1"), [] { GeraRemessaCobranca(); });
    Janelas::registra(QStringLiteral("Retornodecobranca1"), [] {
        TFrmRetornoCobranca f;
        f.exec();
    });
}
