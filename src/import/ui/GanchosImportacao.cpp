/*
 * Returns one function-local static hook table, shared by every caller.
 */
#include "GanchosImportacao.h"

GanchosImportacao& GanchosImportacao::atual() {
    static GanchosImportacao ganchos;
    return ganchos;
}
