#pragma once

#include "CursorOrigem.h"

#include <QAbstractTableModel>
#include <QList>
#include <QVariantList>

#include <memory>

// The rows of an import source for a grid ("Exibir dados"): read in blocks as the grid scrolls, so a
// large source shows at once. Values are shown as the templates would write them (dates dd/mm/yyyy,
// decimal comma); the model owns the source and closes it with itself.
class ModeloOrigem : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloOrigem(std::unique_ptr<CursorOrigem> cursor, qint64 total = -1, QObject* pai = nullptr);
    ~ModeloOrigem() override;

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& pai = {}) const override;
    void fetchMore(const QModelIndex& pai = {}) override;

    // The source's row count when it told it beforehand; -1 otherwise.
    qint64 total() const { return total_; }
    // Why reading stopped before the end; empty while all is well.
    QString erro() const { return cursor_ ? cursor_->erro() : QString(); }
    // The value as read, for callers that need its type.
    QVariant valor(int linha, int coluna) const;

    static constexpr int kPrimeiroBloco = 64;
    static constexpr int kBloco = 256;

private:
    void le(int quantas);

    std::unique_ptr<CursorOrigem> cursor_;
    QVector<ColunaOrigem> colunas_;
    QList<QVariantList> linhas_;
    qint64 total_;
    bool fim_ = false;
};
