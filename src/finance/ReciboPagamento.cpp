/*
 * Prepares and runs the payment receipt of one cash entry. It stores the entry as the session's
 * current cash entry and picks the fee receipt when the entry paid any fee. It then runs the
 * report found by that title and the session's module.
 */
#include "ReciboPagamento.h"

#include "Avisos.h"
#include "ExecutaRelatorio.h"
#include "Sessao.h"
#include "Sql.h"

namespace ReciboPagamento {

bool emite(qint64 idcaixa) {
    Sessao& s = sessao();
    s.contexto.IdCaixaAtual = idcaixa;
    // Finds the first fee this entry paid, ordered by reference and then id. An invalid result
    // means the entry paid no fee, so the plain receipt is used.
    const QVariant mensalidade = Sql::valor(QStringLiteral("select first 1 m2.id from mensalidades m2 inner join contas c2 on "
                                                           "c2.idtipoorigem=1 and c2.idorigem=m2.id inner join caixa ca2 on "
                                                           "ca2.id=c2.idcaixa where ca2.id=? order by m2.referencia, m2.id"),
                                            {idcaixa});
    QString titulo = QStringLiteral("Recibo");
    if (mensalidade.isValid()) {
        s.contexto.IdMensalidadeAtual = mensalidade.toLongLong();
        titulo = QStringLiteral("Recibo de mensalidades");
    }
    const QVariant id = Sql::valor(QStringLiteral("select id from relatorios where titulo=? and modulo=?"), {titulo, s.modulo});
    if (!id.isValid()) {
        Informa(QStringLiteral("O relatório de \"recibo\" não foi encontrado!"));
        return false;
    }
    ExecutaRelatorio(titulo, id.toLongLong(), true);
    return true;
}

} // namespace ReciboPagamento
