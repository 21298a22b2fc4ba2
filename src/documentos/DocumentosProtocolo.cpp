/*
 * Saves and deletes the documents attached to a protocol. A save is refused until a document type
 * is chosen, then goes through GravaComAuditoria. A deletion reads the document joined to its
 * protocol, asks the question, asks for the password, and writes the audit row and the delete in
 * one Transacao.
 */
#include "DocumentosProtocolo.h"

#include "Auditoria.h"
#include "Dialogos.h"
#include "Gravacao.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

#include <QSqlQuery>

void DocumentosProtocolo::preparaNovo(Registro& r, qint64 idProtocolo) {
    // IDTIPODOCUMENTO starts at 0, so grava refuses the new row until a type is picked; VALOR is
    // set as the text "0", not a number.
    r.novo();
    r.define(QStringLiteral("IDPROTOCOLO"), idProtocolo);
    r.define(QStringLiteral("IDTIPODOCUMENTO"), 0);
    r.define(QStringLiteral("VALOR"), QStringLiteral("0"));
}

Resultado DocumentosProtocolo::grava(Registro& r) {
    if (r.valor(QStringLiteral("IDTIPODOCUMENTO")).toLongLong() <= 0) {
        sessao().dialogos->informacao(QStringLiteral("Informe o tipo de documento!"));
        // An id of 0 tells the caller nothing was saved, and the field name tells it where to put
        // the focus.
        return {0, QStringLiteral("IDTIPODOCUMENTO")};
    }
    return GravaComAuditoria(r, QStringLiteral("Documentos_protocolo"), QStringLiteral("IDTIPODOCUMENTO"));
}

bool DocumentosProtocolo::exclui(qint64 id, const std::function<bool()>& confirmaSenha) {
    // Reads through the joined view so the audit text can name the document type, its number and
    // the protocol's code; when no row matches, the method returns false without asking anything.
    QSqlQuery q = Sql::executa(QStringLiteral("select d.tipodocumento, d.numero, p.codigo from cdocumentos_protocolo d "
                                              "join protocolo p on p.id=d.idprotocolo where d.id=?"),
                               {id});
    if (!q.next())
        return false;
    if (!sessao().dialogos->pergunta(QStringLiteral("Confirma a exclusão do documento selecionado?"),
                                     QStringLiteral("Confirmação"), false))
        return false;
    if (!confirmaSenha || !confirmaSenha())
        return false;
    // The audit row and the delete share this Transacao and are kept only by confirma.
    Transacao t;
    GravaAcesso(QStringLiteral("Excluiu documento (") + q.value(0).toString() + QStringLiteral(" - Número: ")
                + q.value(1).toString() + QStringLiteral(") do protocolo ") + q.value(2).toString());
    Sql::executa(QStringLiteral("delete from documentos_protocolo where id=?"), {id});
    t.confirma();
    return true;
}
