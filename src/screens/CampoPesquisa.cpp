/*
 * Builds a read-only box and a locate button, and runs the lookup dialog from the button, from
 * Backspace and from typed letters or digits. The owner supplies the callbacks: `prepara` fills
 * the Localizacao, the session's dialogs run it, and the choice goes to `escolhidaLinha` or
 * `escolhido`. `mostra` only sets the shown text, so the owner displays the choice itself.
 */
#include "CampoPesquisa.h"

#include "Dialogos.h"
#include "Sessao.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

CampoPesquisa::CampoPesquisa(const QString& nome, QWidget* pai) : QWidget(pai) {
    setObjectName(nome);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    caixa_ = new QLineEdit(this);
    caixa_->setReadOnly(true);
    caixa_->setObjectName(nome + QStringLiteral("_exibido"));
    // The box is read-only, so keys reaching it are caught in eventFilter and turned into lookups
    // instead of edits.
    caixa_->installEventFilter(this);
    localizar_ = new QToolButton(this);
    localizar_->setObjectName(nome + QStringLiteral("_localizar"));
    localizar_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    localizar_->setToolTip(QStringLiteral("Localizar"));
    // The button takes no focus, so moving through the form stops only at the box, which is also
    // this widget's focus proxy.
    localizar_->setFocusPolicy(Qt::NoFocus);
    l->addWidget(caixa_, 1);
    l->addWidget(localizar_);
    setFocusProxy(caixa_);
    connect(localizar_, &QToolButton::clicked, this, [this] { localiza(); });
}

QToolButton* CampoPesquisa::adicionaBotao(const QString& nome, const QString& texto, const QString& dica,
                                          std::function<void()> acao) {
    auto* b = new QToolButton(this);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolTip(dica);
    b->setFocusPolicy(Qt::NoFocus);
    if (texto.size() > 2)
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout()->addWidget(b);
    connect(b, &QToolButton::clicked, this, std::move(acao));
    return b;
}

void CampoPesquisa::mostra(const QString& texto) {
    caixa_->setText(texto);
    caixa_->setCursorPosition(0);
}

void CampoPesquisa::localiza(const QString& inicial) {
    Localizacao loc;
    // With no `prepara`, or one that returns false, the dialog is never opened.
    if (!prepara || !prepara(loc))
        return;
    loc.TextoInicial = inicial;
    // A cancelled dialog or a negative selected id ends here without calling either callback, and
    // the focus is not moved back to the box.
    if (!sessao().dialogos->localiza(loc) || loc.IdSelecionado < 0)
        return;
    // `escolhidaLinha` takes precedence and is called when either id is positive: a first id of 0
    // with a second id of 7 still reaches it, while `escolhido` needs the first id above 0.
    if (escolhidaLinha) {
        if (loc.IdSelecionado > 0 || loc.Id2Selecionado > 0)
            escolhidaLinha(loc);
    } else if (loc.IdSelecionado > 0 && escolhido) {
        escolhido(loc.IdSelecionado);
    }
    caixa_->setFocus();
}

bool CampoPesquisa::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == caixa_ && evento->type() == QEvent::KeyPress && isEnabled()) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Ctrl and Alt combinations pass through, so shortcuts keep working.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        if (k->key() == Qt::Key_Backspace) {
            if (limpa)
                limpa();
            else
                localiza();
            return true;
        }
        const QString t = k->text();
        // Only the first character counts: typing 'a' opens the lookup with "a" as its initial
        // text. Digits do this only when digitosAbrem is set; otherwise they fall through to the
        // default handling.
        if (!t.isEmpty() && (t.at(0).isLetter() || (digitosAbrem && t.at(0).isDigit()))) {
            localiza(t);
            return true;
        }
    }
    return QWidget::eventFilter(alvo, evento);
}
