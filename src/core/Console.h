#pragma once

#include <QTextStream>

// The standard streams of command-line runs, one of each for the whole program so that what the
// commands print comes out in order.
namespace Console {
QTextStream& saida();
QTextStream& erro();
} // namespace Console
