/*
 * Replaces one monthly amount with another on every active associate's row. The update runs inside
 * a Transacao that is confirmed only after the user accepts the number of rows it changed.
 */
#include "DeParaMensalidade.h"

#include "Dialogos.h"
#include "Sessao.h"
#include "Sql.h"

int SubstituiValorMensalidade(Dinheiro atual, Dinheiro novo) {
    Sessao& s = sessao();
    Dialogos& d = *s.dialogos;
    // Only a negative amount is refused here. 0 passes for both amounts, and a new amount of 0
    // needs an extra confirmation first.
    if (atual.centavos() < 0) {
        d.simples(QStringLiteral("Informe o valor atual das mensalidades a serem alteradas!"));
        return -1;
    }
    if (novo.centavos() < 0) {
        d.simples(QStringLiteral("Informe o novo valor das mensalidades a serem alteradas!"));
        return -1;
    }
    const QString deTexto = atual.formata(s.DecimaisMonetarios), paraTexto = novo.formata(s.DecimaisMonetarios);
    if (novo.zero()
        && !d.pergunta(QStringLiteral("ATENÇÃO: todas as mensalidades com valor igual a ") + deTexto
                       + QStringLiteral(" terão seu valor zerado! Confirma a alteração?")))
        return -1;
    // The update runs before the count question so that numRowsAffected gives the real count.
    // Returning before t.confirma() means the update is not kept.
    Transacao t;
    QSqlQuery q = Sql::executa(QStringLiteral("update pessoas set mensalidade=? where status=1 and "
                                              "upper(associado)='TRUE' and mensalidade=?"),
                               {novo.sql(), atual.sql()});
    const int n = q.numRowsAffected();
    if (!d.pergunta(QStringLiteral("Confirma a alteração do valor de ") + QString::number(n)
                        + QStringLiteral(" mensalidades de ") + deTexto + QStringLiteral(" para ") + paraTexto
                        + QLatin1Char('?')))
        return -1;
    t.confirma();
    s.Cancelado = false;
    return n;
}
