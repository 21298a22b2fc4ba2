#pragma once

#include "PacotesDefinicao.h"

#include <QMap>

// The appliers of definition packages this program has, by the extension of the package's entry.
QMap<QString, PacotesDefinicao::Aplicador> AplicadoresPacotes();

// Makes the start-up apply the packages waiting in the program folder, with a progress window, and
// exchange the program file through the database once per start.
void InstalaPacotes();
