#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The start-up window: progress while the data module and the windows are prepared.
class TFrmInicial : public QWidget {
    Q_OBJECT
public:
    explicit TFrmInicial(QWidget* parent = nullptr);

    // One step forward, with the caption "COLMEIA - Carregando sistema..." and painting kept alive.
    void CriaForm(const QString& descricao);

private:
    QLabel* texto_;
    QProgressBar* barra_;
};
