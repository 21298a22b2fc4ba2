/*
 * An event filter on each registered field and on the confirming button turns Enter, Down and Up
 * key presses into focus moves along the window's focus chain. Moves skip widgets that are hidden,
 * disabled, without tab focus or in another window. instala also keeps each field in campos_, so
 * ultimoCampo can tell whether any registered field is still ahead. Only then does Enter go to the
 * button set by defineConfirma, and Enter on that button clicks it. digitaNoFim is a separate
 * static helper that appends a typed key, or applies Backspace, at the end of a line edit.
 */
#include "NavegacaoCampos.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {
// Only the fields of this window: an edit window's focus chain runs on into its owner's widgets.
bool aceita(QWidget* w, QWidget* c) {
    return c->window() == w->window() && c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus);
}
} // namespace

void NavegacaoCampos::instala(QWidget* campo) {
    // The filter sees each key before the field does, so a true return from eventFilter keeps the
    // field from acting on it.
    campo->installEventFilter(this);
    campos_.append(campo);
}

void NavegacaoCampos::defineConfirma(QAbstractButton* botao) {
    confirma_ = botao;
    botao->installEventFilter(this);
}

bool NavegacaoCampos::digitaNoFim(QLineEdit* caixa, const QKeyEvent* k) {
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const QString t = k->text();
    const bool apaga = k->key() == Qt::Key_Backspace;
    if (!apaga && (t.isEmpty() || !t.at(0).isPrint()))
        return false;
    // Moves the cursor to the end without selecting, so the key lands after the existing text
    // rather than at the cursor or over a selection.
    caixa->end(false);
    if (apaga)
        caixa->backspace();
    else
        caixa->insert(t);
    return true;
}

bool NavegacaoCampos::ultimoCampo(QWidget* w) const {
    QWidget* janela = w->window();
    // The loop also ends on a null link or on coming back to w, and both count as last. Reaching
    // the window widget means the chain wrapped without meeting another accepted field.
    for (QWidget* c = w->nextInFocusChain(); c && c != w; c = c->nextInFocusChain()) {
        if (c == janela)
            return true;
        if (campos_.contains(c) && aceita(w, c))
            return false;
        // A field installed through its focus proxy (a lookup box inside its frame) counts as well.
        for (const QPointer<QWidget>& campo : campos_)
            if (campo && campo->focusProxy() == c && aceita(w, c))
                return false;
    }
    return true;
}

bool NavegacaoCampos::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress)
        return false;
    auto* w = qobject_cast<QWidget*>(alvo);
    // Multi-line editors keep every key, including Enter for new lines.
    if (!w || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
        return false;
    auto* k = static_cast<QKeyEvent*>(evento);
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (w == confirma_) {
        // Buttons of these windows are never default buttons, so Enter on them would do nothing.
        if (enter && confirma_->isEnabled())
            confirma_->click();
        // Only Enter is consumed on the button; other keys go on to it.
        return enter;
    }
    // Combo boxes keep Up and Down for changing their item.
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up))
        return false;
    // Spin boxes keep their arrows for stepping the value; date-time edits are excluded, so there
    // the arrows move between fields.
    if (qobject_cast<QAbstractSpinBox*>(w) && !qobject_cast<QDateTimeEdit*>(w) && (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up))
        return false;
    QWidget* proximo = nullptr;
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        // Only Enter, never Down, jumps from the last field to the button, and only if the button
        // is visible, enabled and in the same window.
        if (enter && confirma_ && aceita(w, confirma_) && ultimoCampo(w)) {
            proximo = confirma_;
            break;
        }
        proximo = w->nextInFocusChain();
        // Skips widgets that aceita rejects; if the chain comes back to w, no move is made.
        while (proximo && proximo != w && !aceita(w, proximo))
            proximo = proximo->nextInFocusChain();
        break;
    case Qt::Key_Up:
        proximo = w->previousInFocusChain();
        while (proximo && proximo != w && !aceita(w, proximo))
            proximo = proximo->previousInFocusChain();
        break;
    default:
        return false;
    }
    if (proximo && proximo != w)
        proximo->setFocus(k->key() == Qt::Key_Up ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    // The key is consumed even when no other field was found, so the field never sees Enter, Down
    // or Up.
    return true;
}
