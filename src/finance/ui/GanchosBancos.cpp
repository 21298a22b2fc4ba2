/*
 * Holds one hook set for the whole process, built on first use as a function-local static.
 */
#include "GanchosBancos.h"

GanchosBancos& GanchosBancos::atual() {
    static GanchosBancos g;
    return g;
}
