#pragma once

#include <QtGlobal>
#include <optional>

// What the fee list publishes for the placeholders of stored SQL whenever its current row changes: the
// fee's id, or 0 when the list is empty.
void PublicaMensalidadeAtual(std::optional<qint64> id);
