/*
 * One shared hook set, created on first call and kept for the program's life.
 */
#include "GanchosMensalidades.h"

GanchosMensalidades& GanchosMensalidades::atual() {
    static GanchosMensalidades g;
    return g;
}
