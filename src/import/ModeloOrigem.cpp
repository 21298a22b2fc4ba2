/*
 * Feeds a table view from a forward-only cursor. The constructor reads a first block, and each
 * fetchMore from the view appends the next block between the insert-rows signals, until the cursor
 * reports no more rows. Rows once read stay in memory, so the model grows as the view scrolls and
 * no row is read twice.
 */
#include "ModeloOrigem.h"

#include "ValorParametro.h"

ModeloOrigem::ModeloOrigem(std::unique_ptr<CursorOrigem> cursor, qint64 total, QObject* pai)
    : QAbstractTableModel(pai), cursor_(std::move(cursor)), total_(total) {
    // Without a cursor the model starts at its end, so le reads nothing and the model stays empty.
    if (cursor_)
        colunas_ = cursor_->colunas();
    else
        fim_ = true;
    le(kPrimeiroBloco);
}

ModeloOrigem::~ModeloOrigem() = default;

void ModeloOrigem::le(int quantas) {
    QList<QVariantList> novas;
    while (!fim_ && novas.size() < quantas) {
        if (!cursor_->proxima()) {
            fim_ = true;
            break;
        }
        QVariantList linha;
        linha.reserve(colunas_.size());
        for (int i = 0; i < colunas_.size(); ++i)
            linha << cursor_->valor(i);
        novas << linha;
    }
    // An empty block emits no insert signals.
    if (novas.isEmpty())
        return;
    const int inicio = static_cast<int>(linhas_.size());
    beginInsertRows({}, inicio, inicio + static_cast<int>(novas.size()) - 1);
    linhas_ += novas;
    endInsertRows();
}

int ModeloOrigem::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(linhas_.size());
}

int ModeloOrigem::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QVariant ModeloOrigem::valor(int linha, int coluna) const {
    if (linha < 0 || linha >= linhas_.size())
        return {};
    return linhas_[linha].value(coluna);
}

QVariant ModeloOrigem::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || (papel != Qt::DisplayRole && papel != Qt::EditRole))
        return {};
    const QVariant v = valor(indice.row(), indice.column());
    // EditRole gives the value with its type; DisplayRole formats it by its column.
    if (papel == Qt::EditRole)
        return v;
    return ValorParametro::texto(v, colunas_.value(indice.column()));
}

QVariant ModeloOrigem::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (papel != Qt::DisplayRole)
        return {};
    if (orientacao == Qt::Horizontal)
        return secao >= 0 && secao < colunas_.size() ? QVariant(colunas_[secao].nome) : QVariant();
    // Vertical headers number the rows from 1.
    return secao + 1;
}

bool ModeloOrigem::canFetchMore(const QModelIndex& pai) const {
    return !pai.isValid() && !fim_;
}

void ModeloOrigem::fetchMore(const QModelIndex& pai) {
    if (!pai.isValid())
        le(kBloco);
}
