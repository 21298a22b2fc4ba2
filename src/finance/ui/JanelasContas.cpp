/*
 * Registers the accounts, chart-of-accounts and nature-type windows under their menu names and
 * installs EstornaPagamentoConta as the accounts screen's reversal hook. The reversal runs in a
 * fixed order. The account's cash entry is looked up first, and a closed cash day stops it. Then
 * the user confirms and, when a password hook is installed, gives the password. Only then is the
 * entry reversed.
 */
#include "JanelasContas.h"

#include "Avisos.h"
#include "BalancoCaixa.h"
#include "EstornoCaixa.h"
#include "GanchosContas.h"
#include "GanchosTelas.h"
#include "Janelas.h"
#include "Sql.h"
#include "TFrmContas.h"
#include "TFrmPlanoContas.h"
#include "TFrmTipoNatureza.h"

#include <QSqlQuery>

// "Estornar pagamento": the whole cash entry that settled the account goes through the cash book's one
// reversal, so every account it settled opens again.
bool EstornaPagamentoConta(qint64 idConta, int idTipo) {
    // Type 1 is a receivable and anything else is handled as a payable; this only changes the
    // wording of the messages.
    const bool receber = idTipo == 1;
    QSqlQuery q = Sql::executa(QStringLiteral("select idcaixa, datapagamento from contas where id=?"), {idConta});
    // No row and an empty idcaixa both give 0, which is read as an account not yet settled.
    const qint64 idcaixa = q.next() ? q.value(0).toLongLong() : 0;
    if (idcaixa <= 0) {
        Informa(receber ? QStringLiteral("A conta selecionada ainda não foi recebida!")
                        : QStringLiteral("A conta selecionada ainda não foi paga!"));
        return false;
    }
    const QDate dia = q.value(1).toDate();
    // Entries of origin 99 mark a closed day, and this check applies only when the cash book is
    // controlled.
    if (BalancoCaixa::controlaCaixa()
        && Sql::existe(QStringLiteral("select id from caixa where idtipoorigem=99 and data=?"), {dia})) {
        Informa(QStringLiteral("ATENÇÃO: o caixa já foi fechado para o dia ") + dia.toString(QStringLiteral("dd/MM/yyyy"))
                + QStringLiteral("! O pagamento não pode ser estornado!"));
        return false;
    }
    if (!sessao().dialogos->pergunta(receber ? QStringLiteral("Confirma o estorno de recebimento da conta selecionada?")
                                             : QStringLiteral("Confirma o estorno de pagamento da conta selecionada?"),
                                     QStringLiteral("Confirmação"), false))
        return false;
    if (ganchosTelas().confirmaSenha && !ganchosTelas().confirmaSenha())
        return false;
    return EstornaLancamento(idcaixa);
}

void RegistraJanelasContas() {
    Janelas::registra(QStringLiteral("Contasapagarreceber1"), [] { TFrmContas::instancia().exec(); });
    Janelas::registra(QStringLiteral("Planodecontas1"), [] { TFrmPlanoContas::instancia().exec(); });
    Janelas::registra(QStringLiteral("iposdenaturezaparaordensdeservio1"), [] { TFrmTipoNatureza::instancia().exec(); });
    ganchosContas().estornaPagamento = EstornaPagamentoConta;
}
