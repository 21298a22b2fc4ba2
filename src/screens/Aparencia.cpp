/*
 * Helpers called while a shared window is built. instalaEstilo is called once for the whole
 * application; the others shape single headings, buttons and grids. ajustaColunas reads the
 * columns from the grid's model, so it must run after the model is set; without a model it does
 * nothing.
 */
#include "Aparencia.h"

#include "EstiloFoco.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace Aparencia {

void instalaEstilo() {
    // QApplication takes ownership of the style object passed to setStyle.
    QApplication::setStyle(new EstiloFoco);
}

QLabel* cabecalho(const QString& texto, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setBold(true);
    // The heading is a quarter larger than the label's own font; for example, 10 pt becomes 12.5
    // pt.
    f.setPointSizeF(f.pointSizeF() * 1.25);
    l->setFont(f);
    l->setContentsMargins(2, 2, 2, 6);
    return l;
}

QPushButton* botao(const QString& texto, QStyle::StandardPixmap icone, QWidget* pai) {
    auto* b = new QPushButton(QApplication::style()->standardIcon(icone), texto, pai);
    // Both flags are off, so pressing Enter in a field of the window never triggers this button.
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setMinimumWidth(96);
    return b;
}

BotoesConfirma botoesConfirma(QWidget* pai, QStyle::StandardPixmap iconeConfirma) {
    BotoesConfirma b;
    b.confirma = botao(QStringLiteral("Confirma"), iconeConfirma, pai);
    b.cancela = botao(QStringLiteral("Cancela"), QStyle::SP_DialogCancelButton, pai);
    b.confirma->setObjectName(QStringLiteral("Confirma"));
    b.cancela->setObjectName(QStringLiteral("Cancela"));
    b.linha = new QHBoxLayout;
    b.linha->addStretch(1);
    b.linha->addWidget(b.confirma);
    b.linha->addWidget(b.cancela);
    return b;
}

void configuraGrade(QTableView* grade) {
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setAlternatingRowColors(true);
    grade->setWordWrap(false);
    grade->setTextElideMode(Qt::ElideRight);
    grade->verticalHeader()->setVisible(false);
    grade->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height: the font's height plus 8 pixels.
    grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 8);
    grade->horizontalHeader()->setHighlightSections(false);
    grade->horizontalHeader()->setSectionsClickable(true);
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grade->setSortingEnabled(false);
}

void ajustaColunas(QTableView* grade, const QList<int>& larguras) {
    QAbstractItemModel* m = grade->model();
    if (!m)
        return;
    const int colunas = m->columnCount();
    // ultima is the last visible column, because the header stretches the last visible section. It
    // is -1 when all columns are hidden.
    int ultima = colunas - 1;
    while (ultima >= 0 && grade->isColumnHidden(ultima))
        --ultima;
    for (int c = 0; c < colunas; ++c) {
        if (grade->isColumnHidden(c))
            continue;
        // The last column takes the grid's remaining width.
        if (c == ultima && grade->horizontalHeader()->stretchLastSection() && larguras.value(c, -1) <= 0)
            continue;
        if (larguras.value(c, -1) > 0) {
            grade->setColumnWidth(c, larguras[c]);
            continue;
        }
        grade->resizeColumnToContents(c);
        // The floor is the width of seven zero digits.
        const int minimo = grade->fontMetrics().horizontalAdvance(QStringLiteral("0000000"));
        // Content width plus 12 pixels of padding, kept between that floor and 360; for example, a
        // column whose content measures 500 gets 360.
        grade->setColumnWidth(c, std::clamp(grade->columnWidth(c) + 12, minimo, 360));
    }
}

} // namespace Aparencia
