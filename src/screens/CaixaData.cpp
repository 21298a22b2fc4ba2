#include "CaixaData.h"

#include "Funcoes.h"

#include <QFocusEvent>
#include <QKeyEvent>

CaixaData::CaixaData(QWidget* pai) : QLineEdit(pai) {
    setInputMask(QStringLiteral("99/99/9999;_"));
    setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 24);
}

QDate CaixaData::date() const {
    if (vazia())
        return {};
    const auto d = ConverteDataHora(text());
    return d ? d->date() : QDate();
}

void CaixaData::setDate(const QDate& data) {
    setText(data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

bool CaixaData::vazia() const {
    return QString(text()).remove(QLatin1Char('/')).trimmed().isEmpty();
}

void CaixaData::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // A click places the caret where the user pointed, and a closed context menu leaves it where it was;
    // coming in otherwise selects the whole date.
    if (e->reason() != Qt::MouseFocusReason && e->reason() != Qt::PopupFocusReason)
        selectAll();
}

void CaixaData::keyPressEvent(QKeyEvent* e) {
    // The separator typed where the mask already has one just steps over it.
    if (e->text() == QLatin1String("/") && !hasSelectedText()) {
        const int p = cursorPosition();
        const QString t = displayText();
        if (p < t.size() && t.at(p) == QLatin1Char('/')) {
            setCursorPosition(p + 1);
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}
