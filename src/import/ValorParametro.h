#pragma once

#include "CursorOrigem.h"
#include "DescricaoComando.h"

#include <QString>
#include <QVariant>

// A source value on its way into a statement's parameter, and the same value written out.
namespace ValorParametro {

// As the template would have shown it (dates dd/mm/yyyy, decimal comma, null as empty text): what a
// placeholder inside a longer literal contributes to it.
QString texto(const QVariant& valor, const ColunaOrigem& coluna);

// The value the parameter takes, of the type the database expects there: text as the value reads
// (O'Neil stays O'Neil), a date from a date or from text written dd/mm/yyyy or yyyy-mm-dd, a number
// from a number or from text with a decimal comma (12,50; 1.234,50) or point. Empty text is a null
// outside text parameters; a null where the database cannot take one (a NOT NULL place of text gets
// empty text, as the template wrote it; any other refuses the row in ExecutorPecas). A value that is not of that type gives an invalid QVariant and `erro`.
QVariant paraTipo(const QVariant& valor, const ColunaOrigem& coluna, const TipoParametro& tipo, QString* erro);

// A literal that puts the value back into SQL text safely (scripts, the clipboard, the error log):
// null, a plain number, 'YYYY-MM-DD' for dates, text between quotes with its quotes doubled.
QString literal(const QVariant& valor);

} // namespace ValorParametro
