/*
 * Reverses a paid monthly fee by finding the cash entry recorded on the fee's account and handing
 * it to EstornoCaixa::estorna. The account lookup, the unpaid test, the question and the password
 * all come before any write. The credits' reversal step is registered first, so the credits spent
 * by that entry are restored. With no connection given it works on the program's connection and a
 * default MovimentoCaixa; otherwise it uses the given connection and controla.
 */
#include "EstornoMensalidade.h"

#include "AcessoConexao.h"
#include "Avisos.h"
#include "BalancoCaixa.h"
#include "Creditos.h"
#include "Dinheiro.h"
#include "EstornoCaixa.h"
#include "MovimentoCaixa.h"
#include "Sessao.h"
#include "Sql.h"

namespace EstornoMensalidade {

bool estorna(qint64 idMensalidade, const QString& associado, const std::function<bool()>& confirmaSenha,
             const QSqlDatabase& banco, bool controla) {
    // A default, invalid QSqlDatabase selects the program's connection.
    const bool programa = !banco.isValid();
    const QSqlDatabase db = programa ? Sql::banco() : banco;
    // The fee's account is the one of origin 1 whose idorigem is the fee; an idcaixa of 0 or less
    // means it is unpaid.
    QSqlQuery q = Sql::executa(QStringLiteral("select idcaixa from contas where idtipoorigem=1 and idorigem=?"), {idMensalidade}, db);
    if (!q.next()) {
        Informa(QStringLiteral("ATENÇÃO: a conta relacionada a mensalidade selecionada não foi localizada!"));
        return false;
    }
    const qint64 idcaixa = q.value(0).toLongLong();
    if (idcaixa <= 0) {
        Informa(QStringLiteral("A mensalidade selecionada ainda não foi paga!"));
        return false;
    }
    // The uppercase month/year reference and the value go into the question and the audit text.
    QSqlQuery m = Sql::executa(QStringLiteral("select upper(formatdatetime('mmm/yyyy', referencia)), valor from mensalidades where id=?"),
                               {idMensalidade}, db);
    m.next();
    const QString referencia = Sql::texto(m.value(0));
    const Dinheiro valor = Dinheiro::deValor(m.value(1));
    // Counts the accounts paid by the same entry; with 3 the warning names 2 others, since the
    // reversal reopens all of them.
    const int total = Sql::valor(QStringLiteral("select count(id) from contas where idcaixa=?"), {idcaixa}, db).toInt();
    const QString pergunta = QStringLiteral("Confirma o estorno do pagamento da mensalidade de \"") + referencia +
                             QStringLiteral("\" do associado \"") + associado + QStringLiteral("\"?");
    const QString texto = total > 1 ? QStringLiteral("ATENÇÃO: a mensalidade atual foi paga juntamente a outras ") +
                                          QString::number(total - 1) +
                                          QStringLiteral(" contas! O estorno será feito para o pagamento de todas elas!\r\n\r\n") +
                                          pergunta
                                    : pergunta;
    if (!sessao().dialogos->pergunta(texto))
        return false;
    if (confirmaSenha && !confirmaSenha())
        return false;
    // Registering again does nothing, so calling it on every reversal is harmless.
    Creditos::registraEstorno();
    MovimentoCaixa movimento = programa ? MovimentoCaixa() : MovimentoCaixa(db, controla);
    // The fee's own audit row is written on the movement's connection, inside the reversal, after
    // the registered steps.
    const auto r = EstornoCaixa::estorna(idcaixa, movimento, [&](MovimentoCaixa& mm, qint64) {
        GravaAcessoEm(mm.banco(), QStringLiteral("Estornou pagamento de mensalidade de \"") + referencia +
                                      QStringLiteral("\" do associado \"") + associado + QStringLiteral("\" - Valor: ") +
                                      valor.formata(sessao().DecimaisMonetarios));
    });
    if (!r.ok) {
        Informa(r.mensagem);
        return false;
    }
    Informa(QStringLiteral("Pagamento estornado com sucesso."));
    return true;
}

} // namespace EstornoMensalidade
