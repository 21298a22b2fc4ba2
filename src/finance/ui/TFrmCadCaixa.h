#pragma once

#include "LancamentoCaixa.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The editor of one movement and its values. Everything typed stays in memory until "Confirma", which
// writes the movement in one short transaction; a movement that may not be changed opens read-only
// with the reason on top.
class TFrmCadCaixa : public QDialog {
    Q_OBJECT
public:
    // `somenteLeitura`: the reason shown when the movement may not be changed (empty: editable).
    TFrmCadCaixa(const LancamentoCaixa& lancamento, const QString& somenteLeitura, QWidget* pai = nullptr);
    const LancamentoCaixa& lancamento() const { return lancamento_; }
    bool leitura() const { return leitura_; }

private:
    void mostraValores();
    void editaValor(int indice);
    void excluiValor();
    void descarrega();
    void confirma();
    // The person (credits) or supplier (debits) and the chart account, chosen in lookups.
    void escolheOrigem(const QString& texto);
    void cadastraOrigem();
    void escolhePlano(const QString& texto);
    void mostraVinculos();
    bool eventFilter(QObject* alvo, QEvent* evento) override;

    LancamentoCaixa lancamento_;
    QLineEdit* origem_;
    QLineEdit* plano_;
    bool leitura_;
    QComboBox* tipo_;
    QLineEdit* descricao_;
    QTableWidget* valores_;
    QLabel* total_;
    QPushButton* confirma_;
};
