#pragma once

#include <QObject>

class QWidget;

// Keyboard of edit windows: Enter or Down moves to the next field, Up to the previous one.
// Multi-line boxes keep Enter, Down and Up for themselves; open combo lists keep their arrows.
class NavegacaoCampos : public QObject {
    Q_OBJECT
public:
    explicit NavegacaoCampos(QObject* parent = nullptr) : QObject(parent) {}
    void instala(QWidget* campo);

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
};
