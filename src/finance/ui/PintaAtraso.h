#pragma once

#include <QStyledItemDelegate>

class ModeloLista;

// Paints the rows of the accounts lists that are overdue: still open (`saldo` above 0) and due before
// the server's date (`dataatual`).
class PintaAtraso : public QStyledItemDelegate {
    Q_OBJECT
public:
    PintaAtraso(ModeloLista* modelo, QObject* pai);
    // Whether the row of the list is overdue.
    static bool emAtraso(const ModeloLista* modelo, int linha);

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;

private:
    ModeloLista* modelo_;
};
