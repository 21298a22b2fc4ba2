/*
 * Starts, checks and deletes the items of a fiscal note. grava checks item, quantity and value in
 * that order and posts with an audit row. exclui shows the item's description in its question,
 * then asks for the password, and records both the item and the note number in the audit row.
 */
#include "ItensNota.h"

#include "Auditoria.h"
#include "Dialogos.h"
#include "Gravacao.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

#include <QSqlQuery>
#include <cmath>

void ItensNota::preparaNovo(Registro& r, qint64 idNota) {
    r.novo();
    r.define(QStringLiteral("IDNOTA"), idNota);
}

Resultado ItensNota::grava(Registro& r) {
    const auto recusa = [](const QString& campo, const QString& m) {
        sessao().dialogos->informacao(m);
        return Resultado{0, campo};
    };
    if (r.valor(QStringLiteral("IDITEM")).toLongLong() <= 0)
        return recusa(QStringLiteral("IDITEM"), QStringLiteral("Informe o item!"));
    // The quantity is rounded to the nearest whole number before the test: 0.4 becomes 0 and is
    // refused, while 0.5 becomes 1 and passes.
    if (std::llround(r.valor(QStringLiteral("QUANTIDADE")).toDouble()) <= 0)
        return recusa(QStringLiteral("QUANTIDADE"), QStringLiteral("Informe a quantidade do item!"));
    // The value is tested without rounding, so any positive amount such as 0.01 passes.
    if (r.valor(QStringLiteral("VALOR")).toDouble() <= 0)
        return recusa(QStringLiteral("VALOR"), QStringLiteral("Informe o valor do item!"));
    return GravaComAuditoria(r, QStringLiteral("Itens_nota"));
}

bool ItensNota::exclui(qint64 id, const std::function<bool()>& confirmaSenha) {
    QSqlQuery q = Sql::executa(QStringLiteral("select i.descricao, n.numero from citens_nota i inner join notas n "
                                              "on n.id=i.idnota where i.id=?"),
                               {id});
    if (!q.next())
        return false;
    // Trimmed once and used in both the question and the audit text.
    const QString descricao = q.value(0).toString().trimmed();
    if (!sessao().dialogos->pergunta(QStringLiteral("Confirma a exclusão do item \"") + descricao + QStringLiteral("\"?"),
                                     QStringLiteral("Confirmação"), false))
        return false;
    // The password is asked only after the question is accepted; a missing callback means no
    // deletion.
    if (!confirmaSenha || !confirmaSenha())
        return false;
    Transacao t;
    GravaAcesso(QStringLiteral("Excluiu item \"") + descricao + QStringLiteral("\" da nota \"") + q.value(1).toString()
                + QStringLiteral("\""));
    // The delete runs on the table, while the read above used the citens_nota view.
    Sql::executa(QStringLiteral("delete from itens_nota where id=?"), {id});
    t.confirma();
    return true;
}
