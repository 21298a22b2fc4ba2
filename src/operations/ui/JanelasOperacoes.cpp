#include "JanelasOperacoes.h"

#include "GanchosMembros.h"
#include "Janelas.h"
#include "TFrmItens.h"
#include "TFrmTiposServico.h"
#include "TFrmTransportadoras.h"
#include "TFrmVeiculos.h"

void RegistraJanelasOperacoes() {
    Janelas::registra(QStringLiteral("Itens1"), [] { TFrmItens::instancia().exec(); });
    Janelas::registra(QStringLiteral("Veculos1"), [] { TFrmVeiculos::instancia().exec(); });
    Janelas::registra(QStringLiteral("iposdeservio1"), [] { TFrmTiposServico::instancia().exec(); });
    Janelas::registra(QStringLiteral("ransportadoras1"), [] { TFrmTransportadoras::instancia().exec(); });
    ganchosMembros().cadastraItem = [] { return TFrmItens::cadastraNovo(); };
}
