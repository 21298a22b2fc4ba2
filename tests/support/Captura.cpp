/*
 * Saves a picture of a window as a PNG when COLMEIA_CAPTURAS names a folder.
 */
#include "Captura.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

void Captura(QWidget* janela, const QString& nome) {
    const QString pasta = qEnvironmentVariable("COLMEIA_CAPTURAS");
    if (pasta.isEmpty())
        return;
    QDir().mkpath(pasta);
    // Pending events are handled first, so the picture shows the latest state.
    QApplication::processEvents();
    janela->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}
