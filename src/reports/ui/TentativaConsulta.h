#pragma once

#include <QString>
#include <optional>

class QWidget;

// Trying a query typed on the query windows as a run would: the placeholders are expanded with the
// prompts (the remembered period cleared first, so the period is asked again), and whatever the query
// does is rolled back.
namespace TentativaConsulta {

// The text expanded with prompts; a blank text says "A consulta ainda não foi gerada!". nullopt when
// blank or when a prompt was cancelled.
std::optional<QString> expande(const QString& texto);

// Shows the rows in the data viewer, inside a transaction that is rolled back; a query that fails says
// "Consulta inválida!" with the database's text.
void exibe(const QString& texto, QWidget* pai);

// Puts the expanded text on the clipboard, to be tried in another SQL tool.
void copia(const QString& texto);

} // namespace TentativaConsulta
