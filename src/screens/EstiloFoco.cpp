#include "EstiloFoco.h"

#include <QPainter>
#include <QStyleOption>

namespace {
// Draws with the option marked as if the focus had come by keyboard. The option is the painting
// widget's own, made for this call; it gets its state back afterwards.
template <class Desenho>
void comFoco(const QStyleOption* o, Desenho desenha) {
    auto* opcao = const_cast<QStyleOption*>(o);
    const QStyle::State antes = opcao ? opcao->state : QStyle::State();
    if (opcao && (opcao->state & QStyle::State_HasFocus))
        opcao->state |= QStyle::State_KeyboardFocusChange;
    desenha();
    if (opcao)
        opcao->state = antes;
}

// A frame in the selection colour, two pixels wide: seen at a glance, unlike a dotted line.
void moldura(const QStyleOption* opcao, QPainter* p) {
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    p->setPen(QPen(opcao->palette.color(QPalette::Highlight), 2));
    p->setBrush(Qt::NoBrush);
    p->drawRoundedRect(QRectF(opcao->rect).adjusted(1, 1, -1, -1), 2, 2);
    p->restore();
}
} // namespace

void EstiloFoco::drawPrimitive(PrimitiveElement elemento, const QStyleOption* opcao, QPainter* p, const QWidget* w) const {
    if (elemento == PE_FrameFocusRect && opcao) {
        moldura(opcao, p);
        return;
    }
    comFoco(opcao, [&] { QProxyStyle::drawPrimitive(elemento, opcao, p, w); });
}

void EstiloFoco::drawControl(ControlElement elemento, const QStyleOption* opcao, QPainter* p, const QWidget* w) const {
    comFoco(opcao, [&] { QProxyStyle::drawControl(elemento, opcao, p, w); });
    // A button's own focus outline is faint in most styles.
    if (elemento == CE_PushButton && opcao && (opcao->state & State_HasFocus))
        moldura(opcao, p);
}

void EstiloFoco::drawComplexControl(ComplexControl controle, const QStyleOptionComplex* opcao, QPainter* p,
                                    const QWidget* w) const {
    comFoco(opcao, [&] { QProxyStyle::drawComplexControl(controle, opcao, p, w); });
}
