/*
 * Each stream is created on its first call, then shared.
 */
#include "Console.h"

#include <cstdio>

namespace Console {

QTextStream& saida() {
    static QTextStream s(stdout);
    return s;
}

QTextStream& erro() {
    static QTextStream s(stderr);
    return s;
}

} // namespace Console
