/*
 * Implements box completion. The object is parented to the box, so it goes away with it. It
 * filters the box's events and listens to textEdited, which Qt emits only for user edits and not
 * for setText. Focus-in reloads the values through carrega_, each key press records whether it
 * erased, and digitado completes only when it did not.
 */
#include "CompletaTexto.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

CompletaTexto::CompletaTexto(QLineEdit* caixa, std::function<QStringList()> carrega,
                             std::function<QString(const QStringList&, const QString&)> procura)
    : QObject(caixa), caixa_(caixa), carrega_(std::move(carrega)), procura_(std::move(procura)) {
    caixa_->installEventFilter(this);
    connect(caixa_, &QLineEdit::textEdited, this, &CompletaTexto::digitado);
}

bool CompletaTexto::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == caixa_) {
        if (evento->type() == QEvent::FocusIn) {
            valores_ = carrega_();
            // Selecting on focus-in is undone by the click that gave the focus; do it once the event is over.
            QTimer::singleShot(0, caixa_, [c = caixa_] { c->selectAll(); });
        } else if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            // Each key press overwrites the flag, so only the last key before textEdited counts.
            apagou_ = tecla == Qt::Key_Backspace || tecla == Qt::Key_Delete;
        }
    }
    // Events are only observed, never swallowed.
    return QObject::eventFilter(alvo, evento);
}

void CompletaTexto::digitado() {
    if (apagou_)
        return;
    // The prefix is the text before the cursor, so a completed tail still selected is left out.
    const QString digitado = caixa_->text().left(caixa_->cursorPosition());
    const QString achado = procura_(valores_, digitado);
    if (achado.isEmpty())
        return;
    caixa_->setText(achado);
    // A negative length selects backwards from the end and leaves the cursor after the typed part.
    // With "Litro" found for "Li", setSelection(5, -3) selects "tro", so the next character
    // replaces it.
    caixa_->setSelection(achado.size(), -(achado.size() - digitado.size()));
}
