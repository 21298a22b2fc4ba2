/*
 * Registers the operation windows under their menu names. Each opener runs exec() on the window's
 * instancia(). It also fills the hooks that other modules call: adding an item from the member
 * products, paying an order, and showing an order read-only.
 */
#include "JanelasOperacoes.h"

#include "GanchosContas.h"
#include "GanchosMembros.h"
#include "GanchosOrdensServico.h"
#include "Janelas.h"
#include "JanelasPagamento.h"
#include "TFrmCadOrdemServico.h"
#include "TFrmCadPagamento.h"
#include "TFrmItens.h"
#include "TFrmOrdensServico.h"
#include "TFrmTiposServico.h"
#include "TFrmTransportadoras.h"
#include "TFrmVeiculos.h"

void RegistraJanelasOperacoes() {
    Janelas::registra(QStringLiteral("Itens1"), [] { TFrmItens::instancia().exec(); });
    Janelas::registra(QStringLiteral("Veculos1"), [] { TFrmVeiculos::instancia().exec(); });
    Janelas::registra(QStringLiteral("iposdeservio1"), [] { TFrmTiposServico::instancia().exec(); });
    Janelas::registra(QStringLiteral("ransportadoras1"), [] { TFrmTransportadoras::instancia().exec(); });
    // The item hook returns whatever TFrmItens::cadastraNovo gives, so callers get the new item's
    // id or nothing.
    ganchosMembros().cadastraItem = [] { return TFrmItens::cadastraNovo(); };
    Janelas::registra(QStringLiteral("Ordensdeservios1"), [] { TFrmOrdensServico::instancia().exec(); });
    ganchosOrdensServico().abrePagamento = [](qint64 idOrdem) {
        // When no receivable entry is found for the order, the hook returns false and no payment
        // window opens.
        const auto e = EntradaDaOrigem(2, idOrdem);
        return e && TFrmCadPagamento::abre(*e);
    };
    // The accounts and payment windows show an order's account's origin read-only.
    ganchosContas().exibeOrdemServico = [](qint64 idOrdem) { TFrmCadOrdemServico::exibe(idOrdem); };
}
