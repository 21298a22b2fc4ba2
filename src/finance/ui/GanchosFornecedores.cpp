/*
 * Holds one hook set for the whole process, built on first use as a function-local static.
 */
#include "GanchosFornecedores.h"

GanchosFornecedores& GanchosFornecedores::atual() {
    static GanchosFornecedores g;
    return g;
}
