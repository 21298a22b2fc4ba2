#pragma once

#include <QDate>
#include <QLineEdit>

// A date box typed as dd/mm/yyyy. It keeps what the user typed until it is checked: a whole date typed
// over the shown one is taken as typed (a date spin box would check each part against the others and
// turn 31 typed over a February day into 3), and an impossible date stays visible, so the window can
// refuse it with a message instead of changing it silently. Entering the box selects the whole date,
// so typing replaces it. `date` and `setDate` are named as a date edit's, for the callers' sake.
class CaixaData : public QLineEdit {
    Q_OBJECT
public:
    explicit CaixaData(QWidget* pai = nullptr);

    // The date typed; invalid when the box is blank, incomplete or holds an impossible date.
    QDate date() const;
    // A null date empties the box.
    void setDate(const QDate& data);
    // Nothing typed (only the mask's separators).
    bool vazia() const;
    // Blank, or a real date.
    bool aceitavel() const { return vazia() || date().isValid(); }

protected:
    void focusInEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};
