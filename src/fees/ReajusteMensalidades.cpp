/*
 * Runs the stored procedure reajustamensalidade over a list of unpaid fee ids chosen by form. Each
 * form first checks its own preconditions, then runs with a cancellable progress window and a
 * single LoteSql confirmed at the end. Settings are read straight from the database on each call.
 * A run that was not cancelled records today in ultimoreajuste. It writes through the loaded
 * settings record when that record is active and has the field, and otherwise by a direct update.
 * The login form counts failures, while the other forms throw on the first one.
 */
#include "ReajusteMensalidades.h"

#include "Auditoria.h"
#include "Dialogos.h"
#include "LoteSql.h"
#include "Progresso.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TDM.h"
#include "Vencimentos.h"

namespace {

Dialogos& dialogos() {
    return *sessao().dialogos;
}

// When no settings row exists for the module, aplica stays false and ultimo stays an invalid date.
struct Estado {
    bool aplica = false;
    QDate ultimo;
};

Estado leEstado() {
    QSqlQuery q = Sql::executa(
        QStringLiteral("select aplicamultajuros, ultimoreajuste from configuracoes where modulo=?"), {sessao().modulo});
    Estado e;
    if (q.next()) {
        // The flag is stored as text, and only "True" in any letter case turns it on.
        e.aplica = q.value(0).toString().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
        e.ultimo = q.value(1).toDate();
    }
    return e;
}

void registraDia(const QDate& hoje) {
    Registro& c = dm().configuracao();
    if (c.ativo() && c.temCampo(QStringLiteral("ULTIMOREAJUSTE"))) {
        // The record is put into edit mode only when it is browsing, and it is put back into edit
        // mode after the save.
        if (c.estado() == Registro::Estado::Navegando)
            c.edita();
        c.define(QStringLiteral("ULTIMOREAJUSTE"), hoje);
        c.grava();
        c.edita();
    } else {
        // Without a usable settings record, the column is written directly for the session's
        // module.
        Sql::executa(QStringLiteral("update configuracoes set ultimoreajuste=? where modulo=?"), {hoje, sessao().modulo});
    }
}

QList<qint64> selecao(ReajusteMensalidades::Forma forma, qint64 idPessoa) {
    QString sql;
    QVariantList binds;
    switch (forma) {
    case ReajusteMensalidades::Forma::Exibidas:
        sql = QStringLiteral("select id from cmensalidades where datapagamento is null and idpessoa=? order by id");
        binds << idPessoa;
        break;
    case ReajusteMensalidades::Forma::Todas:
        sql = QStringLiteral("select id from cmensalidades where datapagamento is null order by id");
        break;
    // Login and Contas share this branch: unpaid fees whose due date is before the database's
    // current date.
    default:
        sql = QStringLiteral("select id from cmensalidades where datapagamento is null and vencimento<current_date "
                             "order by id");
        break;
    }
    QList<qint64> ids;
    QSqlQuery q = Sql::executa(sql, binds);
    while (q.next())
        ids << q.value(0).toLongLong();
    return ids;
}

} // namespace

bool ReajusteMensalidades::devidoNoLogin() {
    const Estado e = leEstado();
    // An invalid last date means no run yet. A last run yesterday gives true, and a last run today
    // gives false.
    return e.aplica && (!e.ultimo.isValid() || e.ultimo < HojeNoServidor());
}

ReajusteMensalidades::Resultado ReajusteMensalidades::ReajustaMensalidades(Forma forma, qint64 idPessoa) {
    Resultado r;
    const QDate hoje = HojeNoServidor();
    QString mensagem = QStringLiteral("Reajustando mensalidades...");
    switch (forma) {
    case Forma::Login:
        // When the run is not due, the login form returns without showing anything.
        if (!devidoNoLogin())
            return r;
        mensagem = QStringLiteral("Reajustando mensalidades em atraso - <N1> de <N2>...");
        break;
    case Forma::Exibidas:
        // Requires at least one fee of the associate in cmensalidades, whether paid or not.
        if (idPessoa <= 0 || !Sql::existe(QStringLiteral("select first 1 id from cmensalidades where idpessoa=?"), {idPessoa})) {
            dialogos().informacao(
                QStringLiteral("Selecione um associado e exiba suas mensalidades para fazer o ajuste!"));
            return r;
        }
        break;
    case Forma::Todas:
        break;
    case Forma::Contas: {
        const Estado e = leEstado();
        if (!e.aplica) {
            dialogos().informacao(QStringLiteral("O reajuste de valores de mensalidades foi desabilitado nas "
                                                 "configurações do sistema! Reveja estas configurações!"));
            return r;
        }
        // Compares against the server date read at the start of this call.
        if (e.ultimo == hoje
            && !dialogos().pergunta(QStringLiteral("ATENÇÃO: já foi feito um ajuste de valores de mensalidades em "
                                                   "atraso hoje! Refazer os cálculos?")))
            return r;
        mensagem = QStringLiteral("Reajustando mensalidades em atraso...");
        break;
    }
    }

    const QList<qint64> ids = selecao(forma, idPessoa);
    // executou is set before any fee is processed, so an empty selection still counts as run and
    // records the day.
    r.executou = true;
    bool interrompido = false;
    {
        // The inner braces close the progress window and the batch before the day is recorded and
        // any message is shown.
        Andamento andamento(QStringLiteral("Reajuste de mensalidades"), mensagem, true);
        andamento.maximo(ids.size());
        const QString sql = QStringLiteral("execute procedure reajustamensalidade(?)");
        LoteSql lote(sql);
        for (int i = 0; i < ids.size(); ++i) {
            andamento.posicao(i + 1);
            if (andamento.cancelado()) {
                interrompido = true;
                break;
            }
            if (lote.tenta({ids[i]})) {
                ++r.reajustadas;
            } else if (forma == Forma::Login) {
                ++r.erros;
            } else {
                const QString erro = lote.erro();
                // The batch is confirmed before throwing, so earlier fees stay readjusted.
                // registraDia is skipped because the exception leaves the function.
                lote.confirma();
                throw ErroBanco(erro, sql);
            }
        }
        lote.confirma();
    }
    // Only a run that went through every fee counts as the day's readjustment.
    if (!interrompido)
        registraDia(hoje);

    // Contas shows no closing message and writes no audit row. Exibidas and Todas write the audit
    // row and show the completion message.
    if (forma == Forma::Login) {
        if (r.erros > 0)
            dialogos().informacao(QStringLiteral("Houveram ") + QString::number(r.erros)
                                  + QStringLiteral(" erros ao tentar calcular os reajustes de mensalidades em atraso (juros "
                                                   "e multas)! Verifique se todas as faixas foram abordadas nos \"tipos de "
                                                   "valores de mensalidade\"."));
    } else if (forma != Forma::Contas) {
        GravaAcesso(QStringLiteral("Reajustou valores de mensalidades em atraso"));
        dialogos().informacao(QStringLiteral("Processo concluído"));
    }
    return r;
}
