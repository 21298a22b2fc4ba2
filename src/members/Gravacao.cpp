/*
 * Wraps a record's save in one transaction and turns a refusal of the database that is meant for
 * the user into a shown message plus a field to focus.
 */
#include "Gravacao.h"

#include "Auditoria.h"
#include "Dialogos.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

Resultado GravaComAuditoria(Registro& r, const QString& tabela, const QString& campoRecusa,
                            const std::function<void()>& antes) {
    try {
        Transacao t;
        if (antes)
            antes();
        GravaAcesso(QString(), &r, tabela);
        const qint64 id = r.grava();
        t.confirma();
        sessao().Cancelado = false;
        return {id, QString()};
    } catch (const ErroBanco& e) {
        // Any other database failure reaches the caller unchanged.
        if (!e.texto().contains(QLatin1String("<|")))
            throw;
        sessao().dialogos->informacao(ExtraiMensagem(e.texto()));
        return {0, campoRecusa};
    }
}
