#pragma once

#include <QStringList>

// Stored SQL (report and export sources, the SQL console, text templates) may hold placeholders that
// are filled in right before it runs: the module, the rows the list windows are showing, dates and
// periods asked from the user, values picked from lookup lists, free answers, the clipboard.
//
// Run mode asks through the session's dialogs; design mode asks nothing and puts harmless dummy values
// everywhere, so a template can be tried while it is edited. An empty result means that the user
// cancelled a prompt; callers treat it as a cancelled run.
//
// Values that the user types or picks, and the context's text, are written where the template's author
// put the placeholder, in the form that place allows: inside a literal or a quoted name with its quotes
// doubled, inside a comment only when it cannot end the comment, elsewhere only as a number (a free
// answer also in its date form, a multiple choice as its list of numbers and quoted texts). A value that
// does not fit stops the run with a message naming its prompt, and the result is empty.
QStringList ExpandeSQL(const QStringList& linhas, bool design = false);

// Expands in design mode and runs the result once, inside a transaction that is rolled back, so that a
// statement that changes data is checked without changing anything. Any failure shows
// "Consulta inválida!" with the database's text and gives false.
bool ValidaConsulta(const QStringList& linhas);
