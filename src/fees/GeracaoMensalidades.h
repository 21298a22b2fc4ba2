#pragma once

#include <QDate>
#include <QString>

// Making fees through the database routine `GeraMensalidade`, which never makes a second fee for an
// associate and month. Long runs show their progress through `Andamento` and stop when `Cancelado` is set
// (what was made until then is kept).
class GeracaoMensalidades {
public:
    // The run after login (`GeraMensalidadesAssociados`): when some active associate who has his fees made
    // automatically lacks this month's fee, the missing fees of every such associate up to this month.
    // Does nothing, and shows nothing, otherwise. Returns the number of fees inserted.
    static int GeraMensalidadesAssociados();

    // One associate: the months of the period (null dates: his missing fees up to this month).
    static int geraParaAssociado(qint64 idPessoa, const QDate& inicio = {}, const QDate& fim = {});
    // Every active associate, month by month, from the first date's month to the last date's month.
    static int geraParaTodos(const QDate& inicio, const QDate& fim);

    // The fee screen's menu items: the period prompt (today to a month ahead), the run and the count.
    // "Gerar mensalidades para o associado atual" needs an associate. Both return the count, -1 when
    // nothing ran.
    static int geraAssociadoAtual(qint64 idPessoa);
    static int geraTodosAssociados();

    // Loading the fee list of an associate who has no fee, or whose latest is more than 30 days old:
    // the question, then his missing fees. Returns the count.
    static int ofereceGeracao(qint64 idPessoa);
};
