#pragma once

#include "RetornoCobranca.h"

#include <QByteArray>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Retorno de cobrança": the bank's return file chosen, read and shown as it would be booked (nothing
// written), then "Confirma" books those same bytes and shows what was done.
class TFrmRetornoCobranca : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRetornoCobranca(QWidget* pai = nullptr);

    void escolheArquivo();
    void confirma();

private:
    void mostra(const RetornoCobranca::Resultado& r);

    QLineEdit* arquivo_;
    QTableWidget* itens_;
    QLabel* resumo_;
    QPushButton* confirma_;
    QByteArray dados_;
};
