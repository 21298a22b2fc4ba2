#pragma once

#include "Progresso.h"

#include <QDateTime>
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress window of long operations: a bar, the percentage, elapsed and remaining time, and an
// optional "Cancela" that sets `Cancelado`. Engines reach it through `Andamento` (Progresso.h).
class TFrmEvolucao : public QDialog, public Progresso {
    Q_OBJECT
public:
    explicit TFrmEvolucao(QWidget* parent = nullptr);

    QString Mensagem;
    QString Titulo = QStringLiteral("Executando...");
    bool PermiteCancelar = false;

    void SetMax(qint64 maximo) override;
    void SetPos(qint64 posicao) override;

    void inicia(const QString& titulo, const QString& mensagem, bool permiteCancelar) override;
    void defineMensagem(const QString& mensagem) override { Mensagem = mensagem; }
    void termina() override;

    QLabel* texto() const { return texto_; }
    QLabel* percentual() const { return percentual_; }
    QProgressBar* barra() const { return barra_; }
    QPushButton* botaoCancela() const { return cancela_; }

    // The text shortened in the middle until it fits the width (first 30 characters, "...", the rest,
    // then characters taken out after the 40th).
    static QString encurta(const QString& texto, const QFontMetrics& fm, int largura);

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    void reject() override;

private:
    QProgressBar* barra_;
    QLabel* percentual_;
    QLabel* texto_;
    QPushButton* cancela_;
    qint64 maximo_ = 0;
    QDateTime inicio_;
};
