#pragma once

class DesignerRelatorio;

// "Gerar objetos": a default layout from the report's stored query (a title band with the title, a
// column header band with one label per column, a detail band with one field control per column). The
// columns are learned first, without reading rows, so a query the database refuses changes nothing. The
// page object keeps its properties; every other object is replaced, in one step. The column width
// fits all the columns and their 12-pixel gaps in the page's printable width (never below 1).
bool GeraObjetos(DesignerRelatorio& designer);

// The column width for `colunas` columns in a printable width.
int LarguraColunaGerada(double larguraUtil, int colunas);
