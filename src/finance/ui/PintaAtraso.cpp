/*
 * A list delegate that paints overdue rows with a light red background and dark red text. It
 * judges each row from the model's dataatual, vencimento and saldo columns.
 */
#include "PintaAtraso.h"

#include "Dinheiro.h"
#include "ModeloLista.h"

#include <QDate>

PintaAtraso::PintaAtraso(ModeloLista* modelo, QObject* pai) : QStyledItemDelegate(pai), modelo_(modelo) {}

bool PintaAtraso::emAtraso(const ModeloLista* modelo, int linha) {
    const QDate hoje = modelo->valor(linha, QStringLiteral("dataatual")).toDate();
    const QDate vencimento = modelo->valor(linha, QStringLiteral("vencimento")).toDate();
    // For example, a saldo of 0,01 due 10/03 with dataatual 11/03 is overdue, while a row with no
    // valid due date never is.
    return Dinheiro::deValor(modelo->valor(linha, QStringLiteral("saldo"))).centavos() > 0 && vencimento.isValid()
           && hoje > vencimento;
}

void PintaAtraso::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const {
    QStyledItemDelegate::initStyleOption(opcao, indice);
    if (!emAtraso(modelo_, indice.row()))
        return;
    opcao->backgroundBrush = QColor(0xFF, 0xD6, 0xD6);
    opcao->palette.setColor(QPalette::Text, QColor(0xB0, 0x00, 0x00));
}
