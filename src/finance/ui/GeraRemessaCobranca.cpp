/*
 * Asks where to save a collection remittance, suggesting "REM" plus today's yyyyMMdd date, writes
 * it through RemessaCobranca on the session's database, and reports the remittance number, boleto
 * count and total, or the failure message.
 */
#include "GeraRemessaCobranca.h"

#include "Dialogos.h"
#include "RemessaCobranca.h"
#include "Sessao.h"
#include "Sql.h"

void GeraRemessaCobranca() {
    Dialogos& d = *sessao().dialogos;
    PedidoArquivo p;
    p.titulo = QStringLiteral("Arquivo de remessa");
    p.filtro = QStringLiteral("Arquivos de remessa|*.rem; *.REM");
    p.sugerido = QStringLiteral("REM") + sessao().relogio.hoje().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".rem");
    const QString arquivo = d.salvaArquivo(p);
    // Cancelling the dialog writes nothing.
    if (arquivo.isEmpty())
        return;
    const RemessaCobranca::Resultado r = RemessaCobranca(Sql::banco()).gera(arquivo);
    if (!r.ok) {
        d.informacao(r.mensagem);
        return;
    }
    // The total is formatted with the session's monetary decimal places.
    d.informacao(QStringLiteral("Remessa nº %1 gravada: %2 boletos, valor total %3.")
                     .arg(r.idRemessa)
                     .arg(r.boletos)
                     .arg(r.total.formata(sessao().DecimaisMonetarios)));
}
