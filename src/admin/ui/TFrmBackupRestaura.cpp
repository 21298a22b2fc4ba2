/*
 * Modal progress window for a `TrabalhoBackup`. On first show it disables "Fechar" and schedules
 * `roda` after 200 ms; `roda` runs the job synchronously through `corre`, appending each line to
 * the log and moving the bar. The `processEvents` call in the callback keeps the window painting
 * while the job blocks. `executando_` and the button's enabled state keep Escape and the border
 * from closing it until the job ends. `FecharAoTerminar` makes it accept itself afterwards.
 */
#include "TFrmBackupRestaura.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TFrmBackupRestaura::TFrmBackupRestaura(TrabalhoBackup& trabalho, QWidget* pai) : QDialog(pai), trabalho_(trabalho) {
    setObjectName(QStringLiteral("FrmBackupRestaura"));
    setWindowTitle(QStringLiteral("Backup / Restauração"));
    auto* layout = new QVBoxLayout(this);
    log_ = new QPlainTextEdit(this);
    log_->setObjectName(QStringLiteral("Memo1"));
    log_->setReadOnly(true);
    log_->setLineWrapMode(QPlainTextEdit::NoWrap);
    barra_ = new QProgressBar(this);
    barra_->setObjectName(QStringLiteral("ProgressBar1"));
    barra_->setRange(0, TrabalhoBackup::kMaximo);
    fechar_ = new QPushButton(QStringLiteral("Fechar"), this);
    fechar_->setObjectName(QStringLiteral("BtnFechar"));
    connect(fechar_, &QPushButton::clicked, this, &QDialog::accept);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(barra_, 1);
    baixo->addWidget(fechar_);
    layout->addWidget(log_, 1);
    layout->addLayout(baixo);
    resize(620, 420);
}

void TFrmBackupRestaura::executa(TrabalhoBackup& trabalho) {
    TFrmBackupRestaura j(trabalho, QApplication::activeWindow());
    j.exec();
}

void TFrmBackupRestaura::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (iniciado_)
        return;
    iniciado_ = true;
    setWindowTitle(trabalho_.Restaurar ? QStringLiteral("Restaurando backup...") : QStringLiteral("Gerando backup..."));
    barra_->setValue(0);
    fechar_->setEnabled(false);
    log_->clear();
    // Cleared here so a window closed before the job finishes never reports an earlier success.
    trabalho_.Sucesso = false;
    executando_ = true;
    // The delay lets the window appear and paint before the blocking job starts.
    QTimer::singleShot(200, this, &TFrmBackupRestaura::roda);
}

void TFrmBackupRestaura::roda() {
    if (trabalho_.Restaurar)
        RestauraBackup();
    else
        GeraBackup();
}

void TFrmBackupRestaura::GeraBackup() {
    // Called directly, these two choose the job kind by setting `Restaurar` before running.
    trabalho_.Restaurar = false;
    corre();
}

void TFrmBackupRestaura::RestauraBackup() {
    trabalho_.Restaurar = true;
    corre();
}

void TFrmBackupRestaura::corre() {
    executando_ = true;
    trabalho_.executa([this](const QString& linha, int posicao) {
        log_->appendPlainText(linha);
        // The restore has no phases to count: its bar fills at the end.
        if (!trabalho_.Restaurar || posicao == TrabalhoBackup::kMaximo)
            barra_->setValue(posicao);
        QApplication::processEvents();
    });
    // Only after the job returns are Escape, closing and "Fechar" allowed again.
    executando_ = false;
    fechar_->setEnabled(true);
    fechar_->setFocus();
    if (trabalho_.FecharAoTerminar)
        accept();
}

void TFrmBackupRestaura::reject() {
    // Escape closes the window only once the job has ended.
    if (!executando_ && fechar_->isEnabled())
        QDialog::reject();
}

void TFrmBackupRestaura::closeEvent(QCloseEvent* e) {
    if (executando_ || !fechar_->isEnabled())
        e->ignore();
    else
        QDialog::closeEvent(e);
}
