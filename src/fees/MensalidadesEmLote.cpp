/*
 * Applies bulk due-date changes and bulk deletions to unpaid fees. Both run their statement inside
 * a Transacao, read the affected row count and ask the user with that count. They confirm only on
 * yes. The kNaoPaga clause excludes every fee that has an account row of origin type 1 with
 * idcaixa above 0.
 */
#include "MensalidadesEmLote.h"

#include "Dialogos.h"
#include "Sessao.h"
#include "Sql.h"
#include "Vencimentos.h"

namespace {

Dialogos& dialogos() {
    return *sessao().dialogos;
}

// Appended to both statements. A fee counts as paid here when some account from it has idcaixa
// above 0.
const QString kNaoPaga = QStringLiteral(
    " and not exists (select 1 from contas c where c.idorigem=m.id and c.idtipoorigem=1 and c.idcaixa>0)");

} // namespace

std::optional<Falha> MensalidadesEmLote::verificaNovoVencimento(const QDate& atual, const QDate& novo) {
    // Invalid dates get the same message as a month or year mismatch.
    if (!novo.isValid() || !atual.isValid() || novo.month() != atual.month() || novo.year() != atual.year())
        return Falha{QStringLiteral("NOVO"), QStringLiteral("ATENÇÃO: o mês e o ano de vencimento da nova data devem ser "
                                                           "os mesmos da data original!")};
    // Only Saturday and Sunday are refused. Any other result passes.
    switch (DiaDeFimDeSemana(novo)) {
    case FimDeSemana::Sabado:
        return Falha{QStringLiteral("NOVO"),
                     QStringLiteral("A nova data informada para o vencimento das mensalidades irá cair em um \"sábado\"! "
                                    "Altere a data de vencimento da mensalidade!")};
    case FimDeSemana::Domingo:
        return Falha{QStringLiteral("NOVO"),
                     QStringLiteral("A nova data informada para o vencimento da mensalidade irá cair em um \"domingo\"! "
                                    "Altere a data de vencimento da mensalidade!")};
    default:
        return std::nullopt;
    }
}

int MensalidadesEmLote::alteraVencimentos(const QDate& atual, const QDate& novo) {
    if (const auto f = verificaNovoVencimento(atual, novo)) {
        dialogos().informacao(f->mensagem);
        return -1;
    }
    Transacao t;
    // atual is bound twice: once as the due date to match and once as the bound on data. So only
    // fees dated before their due day are moved.
    QSqlQuery q = Sql::executa(QStringLiteral("update mensalidades m set vencimento=? where m.vencimento=? and m.data<?")
                                   + kNaoPaga,
                               {novo, atual, atual});
    const int n = q.numRowsAffected();
    if (!dialogos().pergunta(QString::number(n)
                                 + QStringLiteral(" mensalidades terão sua data de vencimento alteradas. Confirma a alteração")))
        return -1;
    t.confirma();
    dialogos().informacao(QString::number(n) + QStringLiteral(" mensalidades foram alteradas com sucesso."));
    return n;
}

int MensalidadesEmLote::excluiPorVencimento() {
    dialogos().informacao(QStringLiteral("ATENÇÃO:\r\n\r\nSomente mensalidades ainda não quitadas serão excluídas!\r\n\r\n"
                                         "Informe a data de vencimento das mensalidades a serem excluídas."));
    const auto data = dialogos().pedeData(HojeNoServidor());
    // An empty result means the user cancelled the date prompt.
    if (!data)
        return -1;
    return excluiPorVencimento(*data);
}

int MensalidadesEmLote::excluiPorVencimento(const QDate& vencimento) {
    Transacao t;
    QSqlQuery q = Sql::executa(QStringLiteral("delete from mensalidades m where m.vencimento=?") + kNaoPaga, {vencimento});
    const int n = q.numRowsAffected();
    // The delete has already run to produce the count. Answering "No" returns before t.confirma(),
    // so nothing is removed.
    if (!dialogos().pergunta(QString::number(n) + QStringLiteral(" mensalidades serão excluídas. Confirma a exclusão")))
        return -1;
    t.confirma();
    dialogos().informacao(QString::number(n) + QStringLiteral(" mensalidades foram excluídas com sucesso."));
    return n;
}
