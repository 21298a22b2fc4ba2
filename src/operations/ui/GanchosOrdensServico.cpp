#include "GanchosOrdensServico.h"

GanchosOrdensServico& GanchosOrdensServico::atual() {
    // One function-local static holds the hooks for the whole program; it is created on first use.
    static GanchosOrdensServico g;
    return g;
}
