#pragma once

#include "CursorOrigem.h"

#include <QList>
#include <QVariantList>

// Rows held in memory: what the file readers (CSV, data packet) give, and the rows of a source that
// cannot tell its size beforehand, read once so that the run knows how many there are.
class OrigemMemoria : public CursorOrigem {
public:
    OrigemMemoria() = default;
    OrigemMemoria(QVector<ColunaOrigem> colunas, QList<QVariantList> linhas)
        : colunas_(std::move(colunas)), linhas_(std::move(linhas)) {}

    // Reads every row of `cursor`; nothing when it stops on an error (then `erro` says which).
    static std::unique_ptr<OrigemMemoria> copia(CursorOrigem& cursor, QString* erro);

    QVector<ColunaOrigem> colunas() const override { return colunas_; }
    bool proxima() override;
    QVariant valor(int coluna) const override;
    QString erro() const override { return {}; }

    qint64 total() const { return linhas_.size(); }

private:
    QVector<ColunaOrigem> colunas_;
    QList<QVariantList> linhas_;
    qsizetype atual_ = -1;
};
