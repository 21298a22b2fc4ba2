#include "GanchosMembros.h"

// One instance per process, created on first use.
GanchosMembros& GanchosMembros::atual() {
    static GanchosMembros g;
    return g;
}
