/*
 * Holds one hook set for the whole process, built on first use as a function-local static.
 */
#include "GanchosContas.h"

GanchosContas& GanchosContas::atual() {
    static GanchosContas g;
    return g;
}
