/*
 * Item delegate that recolours a people-list row's text from its "status" column, read through the
 * list model; rows with a null status or any other value keep the default palette.
 */
#include "CoresPessoas.h"

#include "CadastroPessoa.h"
#include "ModeloLista.h"

CoresPessoas::CoresPessoas(ModeloLista* modelo, QObject* pai) : QStyledItemDelegate(pai), modelo_(modelo) {}

void CoresPessoas::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const {
    // The base call fills the option first; only the two text colours are then overridden.
    QStyledItemDelegate::initStyleOption(opcao, indice);
    const QVariant status = modelo_->valor(indice.row(), QStringLiteral("status"));
    if (status.isNull())
        return;
    QColor cor;
    switch (status.toInt()) {
    case CadastroPessoa::Inativo:
        cor = QColor(0x80, 0x80, 0x80);
        break;
    case CadastroPessoa::Excluido:
        cor = QColor(0xc0, 0x00, 0x00);
        break;
    default:
        return;
    }
    opcao->palette.setColor(QPalette::Text, cor);
    // Selected rows use a lighter shade of the same colour so the text stays readable on the
    // highlight.
    opcao->palette.setColor(QPalette::HighlightedText, cor.lighter(180));
}
