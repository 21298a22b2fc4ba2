#pragma once

#include "Painel.h"

#include <functional>

class QChart;
class QStandardItemModel;

// The charts and grid models of the dashboard's figures.
namespace GraficosPainel {

// Fees by month: the counts of each state stacked; `clicado` gets the row (month) and the state of a
// bar clicked.
QChart* mensalidades(const TabelaPainel& t, const std::function<void(int, Painel::Estado)>& clicado);
// Cash: the movements of each payment kind stacked, with the closing balance as a line.
QChart* caixa(const TabelaPainel& t);
// Any other figure: one bar set per number column, a category per row.
QChart* barras(const TabelaPainel& t, const QList<int>& colunas);

// The figure as the grid shows it: money in the settings' format, counts and money to the right.
QStandardItemModel* modelo(const TabelaPainel& t, QObject* pai);
// The figure as tab-separated text with its titles, to paste into a spreadsheet.
QString texto(const TabelaPainel& t);

} // namespace GraficosPainel
