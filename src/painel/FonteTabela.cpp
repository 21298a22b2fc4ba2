/*
 * Copies the next row into `valores` and advances; returns false once past the last row.
 */
#include "FonteTabela.h"

bool FonteTabela::proxima(QVariantList& valores) {
    if (linha_ >= tabela_.linhas.size())
        return false;
    valores = tabela_.linhas[linha_++];
    return true;
}
