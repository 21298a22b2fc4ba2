/*
 * Posts a row with its audit, and turns a unique-index collision into the register's own refusal
 * message. Only database errors whose text names one of `indices` (case ignored) are handled. Then
 * `verifica` runs again. If it refuses, its message is shown and its field returned with id 0. Any
 * other error, or a collision the check cannot explain, is rethrown unchanged.
 */
#include "ConflitoUnico.h"

#include "Dialogos.h"
#include "Erro.h"
#include "Gravacao.h"
#include "Registro.h"
#include "Sessao.h"

Resultado GravaUnico(Registro& r, const QString& tabela, const QStringList& indices,
                     const std::function<std::optional<Falha>(const Registro&)>& verifica) {
    try {
        return GravaComAuditoria(r, tabela);
    } catch (const ErroBanco& e) {
        bool colidiu = false;
        // Once one index matches, the short-circuit skips the remaining searches.
        for (const QString& indice : indices)
            colidiu = colidiu || e.texto().contains(indice, Qt::CaseInsensitive);
        if (!colidiu)
            throw;
        if (const auto f = verifica(r)) {
            sessao().dialogos->informacao(f->mensagem);
            return {0, f->campo};
        }
        throw;
    }
}
