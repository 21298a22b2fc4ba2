/*
 * Keeps the reversal steps that other registers add, and reverses one cash entry. estorna reads
 * the entry and refuses a missing one or a closed day. Inside MovimentoCaixa::executa it runs
 * every registered step, then the caller's own step, then reopens the accounts the entry paid and
 * deletes it. EstornaLancamento runs the same on a default MovimentoCaixa and shows the refusal.
 */
#include "EstornoCaixa.h"

#include "Auditoria.h"
#include "Avisos.h"
#include "Dinheiro.h"
#include "Sql.h"

namespace {

// A function-local static, so the list exists before the first registration whatever the order of
// startup.
QList<EstornoCaixa::Passo>& passos() {
    static QList<EstornoCaixa::Passo> p;
    return p;
}

} // namespace

namespace EstornoCaixa {

void adicionaPasso(const Passo& passo) { passos().append(passo); }

MovimentoCaixa::Resultado estorna(qint64 idcaixa, MovimentoCaixa& movimento, const Passo& proprio) {
    const QSqlDatabase& db = movimento.banco();
    QSqlQuery q = Sql::executa(QStringLiteral("select data, valor, descricao from caixa where id=?"), {idcaixa}, db);
    if (!q.next())
        return {false, QStringLiteral("O lançamento de caixa selecionado não existe mais!"), {}, 0};
    const QDate dia = q.value(0).toDate();
    if (Sql::existe(QStringLiteral("select id from caixa where data=? and idtipoorigem=99"), {dia}, db))
        return {false, QStringLiteral("O caixa já foi fechado para a data informada! Não é possível estornar o lançamento!"), {}, 0};
    // The audit row through GravaAcesso is written only when the movement's connection has the
    // program connection's name.
    const bool auditavel = db.connectionName() == Sql::banco().connectionName();
    // The audit text is built before the transaction from the row as read, with the value at two
    // decimals.
    const QString texto = QStringLiteral("Estornou lançamento do caixa - Data: ") + dia.toString(QStringLiteral("dd/MM/yyyy")) +
                          QStringLiteral(", Valor: ") + Dinheiro::deValor(q.value(1)).formata(2) +
                          QStringLiteral(", Descrição: ") + Sql::texto(q.value(2));
    return movimento.executa([&](MovimentoCaixa& m) {
        m.tocaDia(dia);
        m.permiteVinculoContas();
        for (const Passo& p : passos())
            p(m, idcaixa);
        if (proprio)
            proprio(m, idcaixa);
        // The accounts get idcaixa 0, which reopens them, before the entry itself is deleted.
        Sql::executa(QStringLiteral("update contas set idcaixa=0 where idcaixa=?"), {idcaixa}, db);
        Sql::executa(QStringLiteral("delete from caixa where id=?"), {idcaixa}, db);
        if (auditavel)
            GravaAcesso(texto);
    });
}

} // namespace EstornoCaixa

bool EstornaLancamento(qint64 idcaixa) {
    MovimentoCaixa m;
    const auto r = EstornoCaixa::estorna(idcaixa, m);
    if (!r.ok)
        Informa(r.mensagem);
    return r.ok;
}
