/*
 * Helpers the window tests call to prepare the session and to drive text boxes as a user would.
 * Prepara gives the user every right and registers the members' and fees' windows, so it must run
 * before a test opens them. Digita replaces a box's text keystroke by keystroke, and Sai presses
 * Enter in a box.
 */
#include "AjudaJanelas.h"

#include "JanelasMembros.h"
#include "JanelasMensalidades.h"

#include <QApplication>
#include <QLineEdit>
#include <QKeyEvent>
#include <QTest>

namespace AjudaJanelas {

void Prepara() {
    UsuarioComDireitos({{QStringLiteral("*"), QStringLiteral("*")}});
    RegistraJanelasMembros();
    RegistraJanelasMensalidades();
}

void Digita(QLineEdit* caixa, const QString& texto) {
    caixa->setFocus();
    caixa->selectAll();
    // Delete over the whole selection empties the box, so the keys that follow replace the old
    // text instead of being added to it.
    QTest::keyClick(caixa, Qt::Key_Delete);
    // QTest types ASCII only; accented letters go as key events carrying their text.
    for (const QChar ch : texto) {
        if (ch.unicode() < 128) {
            QTest::keyClick(caixa, ch.toLatin1());
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(caixa, &press);
            QApplication::sendEvent(caixa, &release);
        }
    }
}

void Sai(QWidget* caixa) {
    // The box's window is made active first, because keyboard focus only takes effect inside the
    // active window.
    QApplication::setActiveWindow(caixa->window());
    caixa->setFocus();
    QTest::keyClick(caixa, Qt::Key_Return);
}


} // namespace AjudaJanelas
