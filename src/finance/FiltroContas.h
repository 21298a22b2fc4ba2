#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

// What the accounts screen lists: the page (payables or receivables), settled accounts or not, and the
// filter bar (by date or by creditor / debtor). Kept in the settings file between runs.
class FiltroContas {
public:
    enum Pagina { Pagar = 0, Receber = 1 };
    enum Por { PorData = 0, PorCredorDevedor = 1 };

    bool exibeQuitadas = false;
    int pagina = Pagar;
    bool filtrar = false;
    int por = PorData;
    QDate data;
    qint64 idFornecedor = 0;
    qint64 idPessoa = 0;

    // The direction code of the page: 2 payables, 1 receivables.
    int idTipo() const { return pagina == Receber ? 1 : 2; }

    // "ExibeQuitadas", "ContasExibe", "FiltrarContas" and "FiltraContas" of the settings file.
    static FiltroContas le();
    // Writes the tick, the page and, while the filter is on, its page.
    void grava() const;
    // "FiltrarContas" alone, written whenever the filter is switched.
    static void gravaFiltrar(bool ligado);

    // The list query of the page with its bound values; with the filter by creditor / debtor and nobody
    // chosen the list is empty.
    QString consulta(QVariantList& binds) const;
};
