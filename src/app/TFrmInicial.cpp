/*
 * Start-up splash whose bar moves one step at each CriaForm call while the caller loads the
 * program on the same thread.
 */
#include "TFrmInicial.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TFrmInicial::TFrmInicial(QWidget* parent) : QWidget(parent, Qt::SplashScreen) {
    setObjectName(QStringLiteral("FrmInicial"));
    setWindowTitle(QStringLiteral("Carregando sistema..."));
    texto_ = new QLabel(QStringLiteral("Carregando sistema..."), this);
    barra_ = new QProgressBar(this);
    // The bar runs from 0 to 75; CriaForm adds one per call and stops at 75, so any extra steps
    // leave it full.
    barra_->setRange(0, 75);
    barra_->setValue(0);
    auto* titulo = new QLabel(QStringLiteral("COLMEIA"), this);
    QFont f = titulo->font();
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    titulo->setFont(f);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(texto_);
    layout->addWidget(barra_);
    setFixedWidth(420);
}

void TFrmInicial::CriaForm(const QString& descricao) {
    setWindowTitle(QApplication::applicationName().toUpper() + QStringLiteral(" - Carregando sistema..."));
    texto_->setText(descricao);
    barra_->setValue(std::min(barra_->maximum(), barra_->value() + 1));
    // Lets the splash repaint now, since the loading work between steps keeps the event loop from
    // running.
    QApplication::processEvents();
}
