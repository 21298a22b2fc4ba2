/*
 * Reverses the payment of a service order. It finds the order's receivable and the cash entry that
 * paid it. It asks the user, with a warning when that entry also paid other accounts, then the
 * password, then calls EstornoCaixa::estorna. That call's callback writes the audit row. Every
 * outcome is reported with a message.
 */
#include "EstornoOrdemServico.h"

#include "AcessoConexao.h"
#include "Avisos.h"
#include "Creditos.h"
#include "Dinheiro.h"
#include "EstornoCaixa.h"
#include "MovimentoCaixa.h"
#include "Sessao.h"
#include "Sql.h"

namespace EstornoOrdemServico {

bool estorna(qint64 idOrdem, const std::function<bool()>& confirmaSenha, const QSqlDatabase& banco, bool controla) {
    // An invalid connection means the program's own connection and a default MovimentoCaixa.
    // Otherwise the given connection and `controla` are used for every query and for the movement.
    const bool programa = !banco.isValid();
    const QSqlDatabase db = programa ? Sql::banco() : banco;
    QSqlQuery q = Sql::executa(QStringLiteral("select idcaixa from contas where idtipoorigem=2 and idorigem=?"), {idOrdem}, db);
    // No account row linked to this order: nothing to reverse.
    if (!q.next()) {
        Informa(QStringLiteral("ATENÇÃO: a conta relacionada a ordem de serviços selecionada não foi localizada!"));
        return false;
    }
    const qint64 idcaixa = q.value(0).toLongLong();
    // An idcaixa of 0 or less means the account was never paid.
    if (idcaixa <= 0) {
        Informa(QStringLiteral("A conta relacionada a ordem de seviços selecionada ainda não foi paga!"));
        return false;
    }
    QSqlQuery o = Sql::executa(QStringLiteral("select lpad(codigo, 6, '0'), valor from ordens_servico where id=?"), {idOrdem}, db);
    o.next();
    const QString ccodigo = o.value(0).toString();
    const Dinheiro valor = Dinheiro::deValor(o.value(1));
    // This counts every account settled by the same cash entry. For example, a total of 3 makes
    // the question mention the 2 other accounts, which are reversed with it.
    const int total = Sql::valor(QStringLiteral("select count(id) from contas where idcaixa=?"), {idcaixa}, db).toInt();
    const QString texto =
        total > 1 ? QStringLiteral("ATENÇÃO: a conta relacionada a ordem de serviços atual foi paga juntamente a outras ")
                        + QString::number(total - 1)
                        + QStringLiteral(" contas! O estorno será feito para o pagamento de todas elas!\r\n\r\nConfirma o estorno "
                                         "do pagamento da conta relacionada a ordem de serviços ")
                        + ccodigo + QStringLiteral("?")
                  : QStringLiteral("Confirma o estorno do pagamento da ordem de serviços ") + ccodigo + QStringLiteral("?");
    if (!sessao().dialogos->pergunta(texto))
        return false;
    // The password is asked only after a Yes, and only when a confirmation function is given. A
    // null function skips it.
    if (confirmaSenha && !confirmaSenha())
        return false;
    Creditos::registraEstorno();
    MovimentoCaixa movimento = programa ? MovimentoCaixa() : MovimentoCaixa(db, controla);
    // The audit row is written through the movement's own connection, so it goes wherever the
    // reversal goes.
    const auto r = EstornoCaixa::estorna(idcaixa, movimento, [&](MovimentoCaixa& mm, qint64) {
        GravaAcessoEm(mm.banco(), QStringLiteral("Estornou pagamento da ordem de serviços \"") + ccodigo
                                      + QStringLiteral("\" - Valor: ") + valor.formata(sessao().DecimaisMonetarios));
    });
    if (!r.ok) {
        Informa(r.mensagem);
        return false;
    }
    Informa(QStringLiteral("Pagamento estornado com sucesso."));
    return true;
}

} // namespace EstornoOrdemServico
