/*
 * Gives the SQL text of an associate's dependents list and of the lookup of people who may become
 * dependents, and runs the saving and deleting of an associado_dependente row. The lists read
 * cdependentes and cpessoas while changes go to associado_dependente. grava leaves the database's
 * refusals to GravaComAuditoria, with IDDEPENDENTE as the field to focus, and exclui writes its
 * audit row and the delete in one transaction.
 */
#include "Dependentes.h"

#include "Auditoria.h"
#include "Dialogos.h"
#include "Gravacao.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

QString Dependentes::consultaLista(qint64 idAssociado) {
    return QStringLiteral("select id, dependente, idtipodependente, tipo from cdependentes where idassociado=")
           + QString::number(idAssociado) + QStringLiteral(" order by dependente");
}

QString Dependentes::consultaCandidatos(qint64 idAssociado) {
    return QStringLiteral("select id, ccodigo as \"Código\", nome as \"Nome\" from cpessoas where status=1 and "
                          "upper(associado)<>'TRUE' and id<>")
           + QString::number(idAssociado)
           + QStringLiteral(" and not exists (select 1 from associado_dependente ad where ad.iddependente=cpessoas.id) "
                            "order by nome");
}

void Dependentes::preparaNovo(Registro& r, qint64 idAssociado) {
    r.novo();
    r.define(QStringLiteral("IDASSOCIADO"), idAssociado);
    // The first type by description is preselected; when there is none the value is invalid and
    // the field stays as novo left it.
    const QVariant tipo = Sql::valor(QStringLiteral("select first 1 id from tipo_dependente order by descricao"));
    if (tipo.isValid())
        r.define(QStringLiteral("IDTIPODEPENDENTE"), tipo);
}

Resultado Dependentes::grava(Registro& r) {
    // A null or zero id converts to 0, so an unchosen dependent stops here with the dependent
    // field to focus.
    if (r.valor(QStringLiteral("IDDEPENDENTE")).toLongLong() <= 0) {
        sessao().dialogos->informacao(QStringLiteral("Informe o dependente!"));
        return {0, QStringLiteral("IDDEPENDENTE")};
    }
    // The database's rules on dependents answer with a message meant for the user.
    return GravaComAuditoria(r, QStringLiteral("associado_dependente"), QStringLiteral("IDDEPENDENTE"));
}

bool Dependentes::exclui(qint64 id, const std::function<bool()>& confirmaSenha) {
    QSqlQuery q = Sql::executa(QStringLiteral("select a.nome, d.nome from associado_dependente ad "
                                              "join pessoas a on a.id=ad.idassociado "
                                              "join pessoas d on d.id=ad.iddependente where ad.id=?"),
                               {id});
    // When there is no row for the id, or the associate or the dependent is missing from pessoas,
    // the call returns false before the password is asked.
    if (!q.next())
        return false;
    if (!confirmaSenha || !confirmaSenha())
        return false;
    Transacao t;
    GravaAcesso(QStringLiteral("Excluiu dependente - Associado: ") + q.value(0).toString()
                + QStringLiteral(" - Dependente: ") + q.value(1).toString());
    Sql::executa(QStringLiteral("delete from associado_dependente where id=?"), {id});
    t.confirma();
    return true;
}
