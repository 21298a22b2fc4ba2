#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QKeyEvent;
class QLineEdit;
class QWidget;

// Keyboard of edit windows: Enter or Down moves to the next field, Up to the previous one; from the last
// field Enter goes to the confirming button, where Enter presses it.
// Multi-line boxes keep Enter, Down and Up for themselves; open combo lists keep their arrows.
class NavegacaoCampos : public QObject {
    Q_OBJECT
public:
    explicit NavegacaoCampos(QObject* parent = nullptr) : QObject(parent) {}
    void instala(QWidget* campo);
    // The button that Enter reaches after the last field ("Confirma").
    void defineConfirma(QAbstractButton* botao);

    // Types a key meant for another control at the end of `caixa` (Backspace erases its last character);
    // false, with nothing done, for keys that type nothing.
    static bool digitaNoFim(QLineEdit* caixa, const QKeyEvent* k);

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    // Whether no other field follows `w` before its window's focus chain starts over.
    bool ultimoCampo(QWidget* w) const;

    QList<QPointer<QWidget>> campos_;
    QPointer<QAbstractButton> confirma_;
};
