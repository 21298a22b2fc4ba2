#pragma once

#include "Painel.h"

#include <QDialog>

class QCheckBox;
class QChartView;
class QLabel;
class QTabWidget;
class QTableView;

// The dashboard ("Painel"): for a period of months (the last twelve at first), each figure as a chart
// with its table beside it; the current table copied to the clipboard or every table exported to a
// spreadsheet; a click on a fee bar lists the fees behind it, to whoever may open the fee screen.
class TFrmPainel : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPainel(QWidget* parent = nullptr);

    static TFrmPainel& instancia();

    // Reads every figure again for the period.
    void atualiza();
    void definePeriodo(const QDate& inicio, const QDate& fim);
    void escolhePeriodo();
    void copiaTabela();
    void exportaPlanilha();
    // The fees behind a fee bar: the row's month, in the state.
    void abreMensalidades(int linha, Painel::Estado estado);

    const Painel& painel() const { return painel_; }
    const QList<TabelaPainel>& tabelas() const { return tabelas_; }
    QTabWidget* abas() const { return abas_; }
    QChartView* grafico(int aba) const;
    QTableView* tabela(int aba) const;
    QCheckBox* caixaPorDia() const { return porDia_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void monta();

    Painel painel_;
    QList<TabelaPainel> tabelas_;
    QTabWidget* abas_;
    QLabel* periodo_;
    QCheckBox* porDia_;
};
