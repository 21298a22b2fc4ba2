#pragma once

#include <QProxyStyle>

// The program's style: the platform's own, except that the control holding the keyboard always shows a
// clear focus frame. Styles normally draw it only after Tab was pressed, and the program moves with
// Enter and the arrows, so check boxes and buttons gave no sign of having the focus.
class EstiloFoco : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement elemento, const QStyleOption* opcao, QPainter* p,
                       const QWidget* w = nullptr) const override;
    void drawControl(ControlElement elemento, const QStyleOption* opcao, QPainter* p,
                     const QWidget* w = nullptr) const override;
    void drawComplexControl(ComplexControl controle, const QStyleOptionComplex* opcao, QPainter* p,
                            const QWidget* w = nullptr) const override;
};
