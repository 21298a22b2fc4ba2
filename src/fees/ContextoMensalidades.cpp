/*
 * Stores the current fee's id in the session context, 0 for none.
 */
#include "ContextoMensalidades.h"

#include "Sessao.h"

void PublicaMensalidadeAtual(std::optional<qint64> id) {
    sessao().contexto.IdMensalidadeAtual = id.value_or(0);
}
