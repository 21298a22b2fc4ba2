#include "NavegacaoCampos.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

void NavegacaoCampos::instala(QWidget* campo) {
    campo->installEventFilter(this);
}

bool NavegacaoCampos::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress)
        return false;
    auto* w = qobject_cast<QWidget*>(alvo);
    if (!w || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
        return false;
    auto* k = static_cast<QKeyEvent*>(evento);
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up))
        return false;
    if (qobject_cast<QAbstractSpinBox*>(w) && !qobject_cast<QDateTimeEdit*>(w) && (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up))
        return false;
    // Only the fields of this window: an edit window's focus chain runs on into its owner's widgets.
    const auto aceita = [w](QWidget* c) {
        return c->window() == w->window() && c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus);
    };
    QWidget* proximo = nullptr;
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        proximo = w->nextInFocusChain();
        while (proximo && proximo != w && !aceita(proximo))
            proximo = proximo->nextInFocusChain();
        break;
    case Qt::Key_Up:
        proximo = w->previousInFocusChain();
        while (proximo && proximo != w && !aceita(proximo))
            proximo = proximo->previousInFocusChain();
        break;
    default:
        return false;
    }
    if (proximo && proximo != w)
        proximo->setFocus(k->key() == Qt::Key_Up ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}
