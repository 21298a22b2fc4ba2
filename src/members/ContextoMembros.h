#pragma once

#include <QtGlobal>
#include <optional>

// What the people and property lists publish for the placeholders of stored SQL whenever their current
// row changes: the row's id, or the empty-list value (-1 for people, 0 for properties).
void PublicaPessoaAtual(std::optional<qint64> id);
void PublicaPropriedadeAtual(std::optional<qint64> id);
