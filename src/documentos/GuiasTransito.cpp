/*
 * Builds the list and line queries for transit guides, checks a guide before posting it, and
 * deletes a guide after a password and a question. It also builds the origin text of a property
 * and tells whether a person has an active property. Each refusal in grava shows its message and
 * returns id 0 with the field to focus.
 */
#include "GuiasTransito.h"

#include "Auditoria.h"
#include "Dialogos.h"
#include "Gravacao.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

#include <QDateTime>
#include <QSqlQuery>

QString GuiasTransito::consultaLista() {
    // The date and time are cut to a date for the list, and the newest guide comes first.
    return QStringLiteral("select id, cast(datahora as date) as datahora, origem, destino, requerente, cidadeuf_destino, codigos from cgta "
                          "order by id desc");
}

QString GuiasTransito::consultaItens(qint64 idGta) {
    // The id is appended as a number, so the text holds no bind parameter.
    return QStringLiteral("select id, idgta, quantidade, idtiponatureza, tiponatureza, especie, idsexo, sexo, faixaetaria "
                          "from citens_gta where idgta=")
           + QString::number(idGta) + QStringLiteral(" order by id");
}

Resultado GuiasTransito::grava(Registro& r) {
    // Shows the message and yields {0, campo}, the refused-save result that grava's callers
    // expect.
    const auto recusa = [](const QString& campo, const QString& m) {
        sessao().dialogos->informacao(m);
        return Resultado{0, campo};
    };
    // The checks run in this order and the first failure ends the save, so with both date and
    // origin missing only "Informe a data e hora!" is shown.
    if (!r.valor(QStringLiteral("DATAHORA")).toDateTime().isValid())
        return recusa(QStringLiteral("DATAHORA"), QStringLiteral("Informe a data e hora!"));
    if (r.valor(QStringLiteral("IDORIGEM")).toLongLong() <= 0)
        return recusa(QStringLiteral("IDORIGEM"), QStringLiteral("Informe a origem!"));
    if (r.valor(QStringLiteral("IDDESTINO")).toLongLong() <= 0)
        return recusa(QStringLiteral("IDDESTINO"), QStringLiteral("Informe o destino!"));
    if (r.valor(QStringLiteral("IDREQUERENTE")).toLongLong() <= 0)
        return recusa(QStringLiteral("IDREQUERENTE"), QStringLiteral("Informe o requerente!"));
    return GravaComAuditoria(r, QStringLiteral("gta"));
}

bool GuiasTransito::exclui(qint64 id, const std::function<bool()>& confirmaSenha) {
    QSqlQuery q = Sql::executa(QStringLiteral("select origem, destino, requerente from cgta where id=?"), {id});
    if (!q.next())
        return false;
    // Here the password comes before the question, the reverse of DocumentosProtocolo::exclui; a
    // missing callback counts as refused.
    if (!confirmaSenha || !confirmaSenha())
        return false;
    if (!sessao().dialogos->pergunta(QStringLiteral("Confirma a exclusão da GTA selecionada?"),
                                     QStringLiteral("Confirmação"), false))
        return false;
    // The audit row takes origin, destination and requester from the first read, before the delete
    // removes the guide.
    Transacao t;
    GravaAcesso(QStringLiteral("Excluiu GTA - ID: ") + QString::number(id) + QStringLiteral(" - Origem: ")
                + q.value(0).toString() + QStringLiteral(" - Destino: ") + q.value(1).toString()
                + QStringLiteral(" - Requerente: ") + q.value(2).toString());
    Sql::executa(QStringLiteral("delete from gta where id=?"), {id});
    t.confirma();
    return true;
}

QString GuiasTransito::textoOrigem(qint64 idPropriedade) {
    // The property name falls back to its razao when nome is blank or null, so a result looks like
    // "PROPRIEDADE (DONO)". An unknown id gives an empty string.
    QSqlQuery q = Sql::executa(QStringLiteral("select p.nome, (case when trim(coalesce(pr.nome, ''))='' then pr.razao "
                                              "else pr.nome end) from propriedades pr inner join pessoas p "
                                              "on p.id=pr.idpessoa where pr.id=?"),
                               {idPropriedade});
    if (!q.next())
        return {};
    return q.value(1).toString().trimmed() + QStringLiteral(" (") + q.value(0).toString().trimmed() + QLatin1Char(')');
}

bool GuiasTransito::temPropriedade(qint64 idPessoa) {
    // Only properties with status 1 count.
    return Sql::existe(QStringLiteral("select id from propriedades where idpessoa=? and status=1"), {idPessoa});
}
