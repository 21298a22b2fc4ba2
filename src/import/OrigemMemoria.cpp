/*
 * Holds a source's rows in memory as lists of values. copia drains another cursor into one,
 * dropping everything if that cursor reports an error. proxima and valor walk the rows with an
 * index that starts before the first row.
 */
#include "OrigemMemoria.h"

std::unique_ptr<OrigemMemoria> OrigemMemoria::copia(CursorOrigem& cursor, QString* erro) {
    const QVector<ColunaOrigem> colunas = cursor.colunas();
    QList<QVariantList> linhas;
    while (cursor.proxima()) {
        QVariantList linha;
        linha.reserve(colunas.size());
        for (int i = 0; i < colunas.size(); ++i)
            linha << cursor.valor(i);
        linhas << linha;
    }
    if (!cursor.erro().isEmpty()) {
        if (erro)
            *erro = cursor.erro();
        return nullptr;
    }
    return std::make_unique<OrigemMemoria>(colunas, std::move(linhas));
}

bool OrigemMemoria::proxima() {
    // Past the last row the index is pinned at the row count, so valor gives an empty variant and
    // every later call stays false; an empty list ends at once.
    if (atual_ + 1 >= linhas_.size()) {
        atual_ = linhas_.size();
        return false;
    }
    ++atual_;
    return true;
}

QVariant OrigemMemoria::valor(int coluna) const {
    if (atual_ < 0 || atual_ >= linhas_.size() || coluna < 0 || coluna >= colunas_.size())
        return {};
    return linhas_[atual_].value(coluna);
}
