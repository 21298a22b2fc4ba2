/*
 * Drives the database routine geramensalidade for one associate or for many. Each run reuses one
 * prepared LoteSql and confirms it at the end, including after a cancel. Each call binds the
 * associate and an optional start and end month, and null dates are bound as typed null QDate
 * values. The login run first checks with one query whether any automatic associate lacks this
 * month's fee, and only then loads the list and shows progress. The menu entries ask for the
 * period and report the inserted count.
 */
#include "GeracaoMensalidades.h"

#include "Dialogos.h"
#include "Funcoes.h"
#include "LoteSql.h"
#include "Progresso.h"
#include "Sessao.h"
#include "Sql.h"
#include "Vencimentos.h"

#include <optional>

namespace {

// The four trailing nulls fill the routine's remaining parameters, so only the associate, start
// and end are bound.
const QString kGera = QStringLiteral("select inseridos from geramensalidade(?, ?, ?, null, null, null, null)");

struct Associado {
    qint64 id;
    QString nome;
};

// Returns active associates ordered by name. With soAutomaticos set, only those whose
// geramensalidade flag is set are included.
QList<Associado> associados(bool soAutomaticos) {
    QList<Associado> r;
    QString sql = QStringLiteral("select id, nome from pessoas where upper(associado)='TRUE' and status=1 ");
    if (soAutomaticos)
        sql += QStringLiteral("and upper(geramensalidade)='TRUE' ");
    QSqlQuery q = Sql::executa(sql + QStringLiteral("order by nome"));
    while (q.next())
        r.append({q.value(0).toLongLong(), q.value(1).toString()});
    return r;
}

// An invalid date is bound as a null of QDate type rather than as an untyped invalid QVariant.
QVariant data(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

// `GeraMensalidade` for one associate inside the run's batch; how many fees it made.
int gera(LoteSql& lote, qint64 id, const QDate& inicio, const QDate& fim) {
    QSqlQuery& q = lote.executa({id, data(inicio), data(fim)});
    // A call that returns no row counts as 0 inserted.
    return q.next() ? q.value(0).toInt() : 0;
}

QString textoInseridas(int n) {
    return QString::number(n) + QStringLiteral(" nova(s) mensalidade(s) foi(ram) inserida(s).");
}

std::optional<std::pair<QDate, QDate>> pedePeriodo() {
    Dialogos& d = *sessao().dialogos;
    d.informacao(QStringLiteral("Informe o período inicial e final para a geração das mensalidades."));
    const QDate hoje = HojeNoServidor();
    // The prompt starts at today's server date and ends one month later. An empty result means the
    // user cancelled.
    return d.pedePeriodo(hoje, hoje.addMonths(1));
}

} // namespace

int GeracaoMensalidades::GeraMensalidadesAssociados() {
    const QDate mes = PrimeiroDiaDoMes(HojeNoServidor());
    // A single existence check: when every automatic associate already has this month's fee, the
    // run returns 0 without opening the progress window.
    if (!Sql::existe(QStringLiteral("select first 1 p.id from pessoas p where upper(p.associado)='TRUE' and "
                                    "upper(p.geramensalidade)='TRUE' and p.status=1 and not exists (select 1 from "
                                    "mensalidades m where m.idpessoa=p.id and m.referencia=?)"),
                     {mes}))
        return 0;
    const QList<Associado> lista = associados(true);
    Andamento andamento(QStringLiteral("Gerando mensalidades..."), QString(), true);
    andamento.maximo(lista.size());
    LoteSql lote(kGera);
    int total = 0;
    for (int i = 0; i < lista.size(); ++i) {
        andamento.mensagem(QStringLiteral("Gerando mensalidades para ") + lista[i].nome);
        andamento.posicao(i + 1);
        // Breaking here still reaches lote.confirma() below, so the fees made so far are kept.
        if (andamento.cancelado())
            break;
        total += gera(lote, lista[i].id, {}, {});
    }
    lote.confirma();
    return total;
}

int GeracaoMensalidades::geraParaAssociado(qint64 idPessoa, const QDate& inicio, const QDate& fim) {
    LoteSql lote(kGera);
    const int n = gera(lote, idPessoa, inicio, fim);
    lote.confirma();
    return n;
}

int GeracaoMensalidades::geraParaTodos(const QDate& inicio, const QDate& fim) {
    // The dates may come in either order, and both are moved to the first of their month. For
    // example, 15 March and 2 May run March, April and May.
    QDate primeiro = PrimeiroDiaDoMes(std::min(inicio, fim));
    const QDate ultimo = PrimeiroDiaDoMes(std::max(inicio, fim));
    const QList<Associado> lista = associados(false);
    Andamento andamento(QStringLiteral("Gerando mensalidades..."), QString(), true);
    LoteSql lote(kGera);
    int total = 0;
    for (QDate mes = primeiro; mes <= ultimo; mes = mes.addMonths(1)) {
        andamento.mensagem(QStringLiteral("Gerando mensalidades para o mês de ")
                           + FormataDataHora(QStringLiteral("mmmm/yyyy"), mes));
        // The progress bar restarts for each month over the same associate list.
        andamento.maximo(lista.size());
        for (int i = 0; i < lista.size(); ++i) {
            andamento.posicao(i + 1);
            if (andamento.cancelado()) {
                // On cancel the batch is confirmed before returning, so the months already run are
                // kept.
                lote.confirma();
                return total;
            }
            // Each call covers a single month, passed as both start and end.
            total += gera(lote, lista[i].id, mes, mes);
        }
    }
    lote.confirma();
    return total;
}

int GeracaoMensalidades::geraAssociadoAtual(qint64 idPessoa) {
    // Without an associate, the method shows a message and returns -1.
    if (idPessoa <= 0) {
        sessao().dialogos->informacao(QStringLiteral("Selecione um associado antes de cadastrar mensalidades!!"));
        return -1;
    }
    const auto periodo = pedePeriodo();
    if (!periodo)
        return -1;
    const int n = geraParaAssociado(idPessoa, periodo->first, periodo->second);
    sessao().dialogos->informacao(textoInseridas(n));
    return n;
}

int GeracaoMensalidades::geraTodosAssociados() {
    const auto periodo = pedePeriodo();
    if (!periodo)
        return -1;
    const int n = geraParaTodos(periodo->first, periodo->second);
    sessao().dialogos->informacao(textoInseridas(n));
    return n;
}

int GeracaoMensalidades::ofereceGeracao(qint64 idPessoa) {
    if (idPessoa <= 0)
        return 0;
    // A null max means the associate has no fee yet.
    const QVariant ultima = Sql::valor(QStringLiteral("select max(referencia) from cmensalidades where idpessoa=?"), {idPessoa});
    const bool semMensalidades = !ultima.isValid() || ultima.isNull();
    // The question is asked only when there is no reference, or when the latest reference is more
    // than 30 days before today. A reference exactly 30 days back gets no question.
    if (!semMensalidades && ultima.toDate() >= HojeNoServidor().addDays(-30))
        return 0;
    const QString pergunta =
        semMensalidades
            ? QStringLiteral("Ainda não foram geradas mensalidades para o associado selecionado!\r\n\r\nGostaria de gerar "
                             "as mensalidades para o associado atual?")
            : QStringLiteral("A referência da última mensalidade gerada para o associado selecionado foi \"")
                  + FormataDataHora(QStringLiteral("mmmm/yyyy"), ultima.toDate())
                  + QStringLiteral("\"!\r\n\r\nGostaria de gerar as mensalidades para o associado atual?");
    if (!sessao().dialogos->pergunta(pergunta, QStringLiteral("Confirmação"), true))
        return 0;
    // Both dates are null here, so the routine makes the missing fees up to this month.
    const int n = geraParaAssociado(idPessoa);
    // The count is shown only when something was inserted.
    if (n > 0)
        sessao().dialogos->informacao(textoInseridas(n));
    return n;
}
