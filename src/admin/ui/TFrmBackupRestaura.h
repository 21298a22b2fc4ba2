#pragma once

#include "TrabalhoBackup.h"

#include <QDialog>

class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// The progress window of a backup or a restore: the service's log, a bar, and "Fechar", which stays
// disabled (and the window cannot be closed) while the job runs.
class TFrmBackupRestaura : public QDialog {
    Q_OBJECT

public:
    explicit TFrmBackupRestaura(TrabalhoBackup& trabalho, QWidget* pai = nullptr);

    // Shows the window modally running the job; the job's fields carry the result.
    static void executa(TrabalhoBackup& trabalho);

    void GeraBackup();
    void RestauraBackup();
    bool executando() const { return executando_; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void roda();
    void corre();

    TrabalhoBackup& trabalho_;
    QPlainTextEdit* log_;
    QProgressBar* barra_;
    QPushButton* fechar_;
    bool executando_ = false;
    bool iniciado_ = false;
};
