/*
 * Writes straight into the session context shared through sessao(); value_or supplies the value
 * used when there is no row.
 */
#include "ContextoMembros.h"

#include "Sessao.h"

void PublicaPessoaAtual(std::optional<qint64> id) {
    sessao().contexto.IdPessoaAtual = id.value_or(-1);
}

void PublicaPropriedadeAtual(std::optional<qint64> id) {
    sessao().contexto.IdPropriedadeAtual = id.value_or(0);
}
