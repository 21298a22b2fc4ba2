#pragma once

#include "Falha.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Registro;

// The registers of this folder keep codes (and plates, documents...) unique among their active rows
// with unique indexes, so two workstations that pass the same check at once cannot both post. The
// save runs here: a post that collides with one of `indices` is answered, like the check before it,
// with the register's own message, read again now that the other row is committed.
Resultado GravaUnico(Registro& r, const QString& tabela, const QStringList& indices,
                     const std::function<std::optional<Falha>(const Registro&)>& verifica);
