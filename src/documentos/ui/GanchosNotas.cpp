/*
 * One hook set for the whole process, built at the first call.
 */
#include "GanchosNotas.h"

GanchosNotas& GanchosNotas::atual() {
    static GanchosNotas ganchos;
    return ganchos;
}
