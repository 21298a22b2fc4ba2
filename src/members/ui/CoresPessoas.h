#pragma once

#include <QStyledItemDelegate>

class ModeloLista;

// Rows of the people list by status: inactive people in grey, deleted ones in red, active ones as usual.
class CoresPessoas : public QStyledItemDelegate {
    Q_OBJECT
public:
    CoresPessoas(ModeloLista* modelo, QObject* pai);

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;

private:
    ModeloLista* modelo_;
};
