/*
 * Issues and prints boletos for open fees: it picks the accounts of the month, or of the chosen
 * fees, asks for confirmation with their count, issues them through EmissaoBoletos, logs the batch
 * with GravaAcesso and runs the stored "Boleto" report for the new batch.
 */
#include "GeraBoletosMensalidades.h"

#include "Auditoria.h"
#include "Dialogos.h"
#include "EmissaoBoletos.h"
#include "ExecutaRelatorio.h"
#include "GeracaoBoletos.h"
#include "Sessao.h"
#include "Sql.h"

bool GeraBoletosMensalidades(const QDate& mes, const QList<qint64>& mensalidades) {
    Dialogos& d = *sessao().dialogos;
    const QList<qint64> contas =
        mensalidades.isEmpty() ? GeracaoBoletos::contasDoMes(mes) : GeracaoBoletos::contasDasMensalidades(mensalidades);
    if (contas.isEmpty()) {
        d.informacao(QStringLiteral("Não há mensalidades em aberto, de associados que geram boleto, sem boleto emitido!"));
        return false;
    }
    if (!d.pergunta(QStringLiteral("Serão gerados %1 boleto(s). Deseja continuar?").arg(contas.size())))
        return false;
    const EmissaoBoletos::Resultado r = EmissaoBoletos().emite(contas);
    // A failed issue shows its message and returns false, so no report runs and nothing is logged.
    if (!r.ok) {
        d.atencao(r.mensagem);
        return false;
    }
    GravaAcesso(QStringLiteral("Gerou %1 boleto(s), impressão %2").arg(r.novos).arg(r.lote));
    // The report is looked up by the session's module with empty menu and submenu.
    const qint64 relatorio = Sql::valor(QStringLiteral("select id from relatorios where modulo = ? and titulo = 'Boleto' "
                                                       "and menu = '' and submenu = ''"),
                                        {sessao().modulo})
                                 .toLongLong();
    if (relatorio <= 0) {
        d.informacao(QStringLiteral("Os boletos foram gerados, mas o relatório \"Boleto\" não foi encontrado para imprimi-los!"));
        // Still true: the boletos are already written even though nothing prints.
        return true;
    }
    // The report runs with IdRefAtual holding the batch number from emite.
    sessao().contexto.IdRefAtual = r.lote;
    ExecutaRelatorio(QStringLiteral("Boleto"), relatorio, true);
    return true;
}
