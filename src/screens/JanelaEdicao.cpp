/*
 * Edit windows whose save is handed to an engine through gravaNoMotor, built on the register
 * window. A window places described fields and its own widgets in grids with poe and poeWidget,
 * and binds its own widgets with carrega/descarrega pairs. Each placement adds the box to ordem_
 * for the keyboard order and to focos_ so a refusal naming a column can put the cursor there. When
 * the window is shown, aoExibir fills the bound widgets and calls prepara. Gravar stores every
 * described field and then every binding into the record before the engine saves; confirma saves
 * and then closes.
 */
#include "JanelaEdicao.h"

#include "Auditoria.h"
#include "CampoPesquisa.h"
#include "CamposEntrada.h"
#include "Dialogos.h"
#include "Dinheiro.h"
#include "Erro.h"
#include "NavegacaoCampos.h"
#include "Registro.h"
#include "Sessao.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>

namespace {

// Keys a digits-only box lets through: digits, and whatever edits or moves without typing a character.
class FiltroDigitos : public QObject {
public:
    using QObject::QObject;

protected:
    // Swallows printable keys that are not digits when neither Ctrl nor Alt is held. Keys with no
    // text, such as arrows, Backspace and Delete, and Ctrl/Alt shortcuts such as paste pass
    // through.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            const QString t = k->text();
            if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !t.isEmpty() && t.at(0).isPrint()
                && !t.at(0).isDigit())
                return true;
        }
        return QObject::eventFilter(alvo, evento);
    }
};

// A NUMERIC column's exact text ("12.5000") as typed on screen ("12,5").
QString decimalEscaladoTexto(qint64 n, int casas) {
    // Splits a scaled integer into whole and fractional parts. For n = 125000 and casas = 4,
    // escala is 10000, which gives "12" and "5000", so the result is "12.5000". For n = -5 and
    // casas = 2 the result is "-0.05".
    qint64 escala = 1;
    for (int i = 0; i < casas; ++i)
        escala *= 10;
    const qint64 a = n < 0 ? -n : n;
    QString t = (n < 0 ? QStringLiteral("-") : QString()) + QString::number(a / escala);
    if (casas > 0)
        t += QLatin1Char('.') + QStringLiteral("%1").arg(a % escala, casas, 10, QLatin1Char('0'));
    return t;
}

} // namespace

JanelaEdicao::JanelaEdicao(const QString& tabela, const QString& cabecalho, QWidget* parent)
    : JanelaCadastro(tabela, cabecalho, parent), navegacao_(new NavegacaoCampos(this)) {
    // "Confirma" is the engine's save.
    botaoConfirma()->disconnect(this);
    connect(botaoConfirma(), &QPushButton::clicked, this, &JanelaEdicao::confirma);
    navegacao_->defineConfirma(botaoConfirma());
}

void JanelaEdicao::registraFoco(const QString& campo, QWidget* w) {
    // Keys are kept upper-case, so caixa and focaCampo find a column whatever its case. Widgets
    // placed without a column name are not registered.
    if (!campo.isEmpty())
        focos_.insert(campo.toUpper(), w);
}

QWidget* JanelaEdicao::caixa(const QString& campo) const {
    // Widgets of the window's own take precedence over a described field of the same column.
    if (QWidget* w = focos_.value(campo.toUpper()))
        return w;
    return JanelaCadastro::campo(campo);
}

QWidget* JanelaEdicao::poe(QGridLayout* g, int linha, int coluna, const CampoCadastro& c, int colunas) {
    QWidget* w = adiciona(c);
    // The field was laid out in the plain form; it moves into the window's own grid.
    const QFormLayout::TakeRowResult r = formulario()->takeRow(w);
    if (r.labelItem) {
        delete r.labelItem->widget();
        delete r.labelItem;
    }
    delete r.fieldItem;
    // The label's buddy and the keyboard order use the field's box looked up by column name, not
    // necessarily the widget returned by adiciona.
    QWidget* foco = JanelaCadastro::campo(c.campo);
    if (c.tipo == CampoCadastro::Tipo::Marcador) {
        static_cast<QCheckBox*>(w)->setText(c.rotulo);
        g->addWidget(w, linha, coluna + 1, 1, colunas);
    } else {
        auto* rotulo = new QLabel(c.rotulo, this);
        rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rotulo->setBuddy(foco);
        g->addWidget(rotulo, linha, coluna);
        g->addWidget(w, linha, coluna + 1, 1, colunas);
    }
    ordem_ << foco;
    return w;
}

void JanelaEdicao::poeWidget(QGridLayout* g, int linha, int coluna, const QString& rotulo, QWidget* w, int colunas,
                             const QString& campo) {
    if (!rotulo.isEmpty()) {
        auto* l = new QLabel(rotulo, this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setBuddy(w);
        g->addWidget(l, linha, coluna);
    }
    g->addWidget(w, linha, coluna + 1, 1, colunas);
    // When the widget forwards focus to an inner box, that box is what navigation, the column map
    // and the keyboard order use.
    QWidget* foco = w->focusProxy() ? w->focusProxy() : w;
    navegacao_->instala(foco);
    registraFoco(campo, foco);
    ordem_ << foco;
}

void JanelaEdicao::vincula(std::function<void()> carrega, std::function<bool()> descarrega) {
    vinculos_.append({std::move(carrega), std::move(descarrega)});
}

QLineEdit* JanelaEdicao::campoDecimal(const QString& campo, int casas, bool coordenada) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("campo_") + campo.toLower());
    e->setAlignment(Qt::AlignRight);
    e->setMaxLength(20);
    // The box is wide enough for 16 zero digits plus 16 pixels of padding, whatever the font.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 16 + 16);
    if (coordenada)
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            if (!t.contains(QLatin1Char('.')))
                return;
            const int pos = e->cursorPosition();
            e->setText(QString(t).replace(QLatin1Char('.'), QLatin1Char(',')));
            e->setCursorPosition(pos);
        });
    vincula([this, e, campo] { e->setText(textoDecimal(registro().valor(campo))); },
            [this, e, campo, casas, coordenada] {
                QString t = e->text().trimmed();
                if (t.isEmpty()) {
                    registro().define(campo, QVariant());
                    return true;
                }
                // Outside coordinates, "." is a thousands separator and is dropped, so "1.234,5"
                // becomes "1234,5" and then "1234.5". In a coordinate box a "." is kept as the
                // decimal point.
                if (!coordenada)
                    t.remove(QLatin1Char('.'));
                t.replace(QLatin1Char(','), QLatin1Char('.'));
                // Text with more than one decimal point, or with an exponent, is refused before it
                // is parsed.
                const auto n = t.count(QLatin1Char('.')) <= 1 && !t.contains(QLatin1Char('e'), Qt::CaseInsensitive)
                                   ? DecimalEscalado(t, casas)
                                   : std::nullopt;
                if (!n) {
                    sessao().dialogos->informacao(QStringLiteral("\"") + e->text().trimmed()
                                                  + QStringLiteral("\" não é um valor numérico válido!"));
                    focaCampo(campo);
                    return false;
                }
                // The record receives the exact column text with `casas` places, not a
                // floating-point value.
                registro().define(campo, decimalEscaladoTexto(*n, casas));
                return true;
            });
    registraFoco(campo, e);
    return e;
}

CampoPesquisa* JanelaEdicao::pesquisa(const QString& campo, std::function<QString(const QVariant&)> texto,
                                      std::function<bool(Localizacao&)> prepara, std::function<QVariant(qint64)> chave) {
    auto* p = new CampoPesquisa(QStringLiteral("campo_") + campo.toLower(), this);
    p->prepara = std::move(prepara);
    const auto mostra = [this, p, campo, texto] {
        const QVariant v = registro().valor(campo);
        p->mostra(v.isNull() ? QString() : texto(v));
    };
    // A choice made while the record is not being inserted or edited is ignored. Otherwise the key
    // is stored at once, so the binding below needs no descarrega step.
    p->escolhido = [this, campo, chave, mostra](qint64 id) {
        Registro& r = registro();
        if (r.estado() != Registro::Estado::Inserindo && r.estado() != Registro::Estado::Editando)
            return;
        r.define(campo, chave ? chave(id) : QVariant(id));
        mostra();
    };
    vincula(mostra);
    registraFoco(campo, p->caixa());
    return p;
}

void JanelaEdicao::aoSair(const QString& campo, std::function<void()> f) {
    auto* e = qobject_cast<QLineEdit*>(caixa(campo));
    if (!e)
        return;
    connect(e, &QLineEdit::editingFinished, this, [this, campo, f] {
        Registro& r = registro();
        // reagindo_ keeps a reaction from starting another one, for example when `f` moves the
        // focus and so finishes editing in another box. Rows not in insert or edit mode are
        // skipped.
        if (reagindo_ || (r.estado() != Registro::Estado::Inserindo && r.estado() != Registro::Estado::Editando))
            return;
        reagindo_ = true;
        try {
            LigacaoCampo* l = ligacao(campo);
            // A described field is stored into the record first; if its box refuses, `f` does not
            // run. A box without a described field runs `f` directly.
            if (!l || l->descarrega())
                f();
        } catch (const Erro& e) {
            // Database errors are logged rather than thrown out of the signal handler.
            GravaErro({objectName(), campo, QString::fromLatin1(metaObject()->className()),
                       QStringLiteral("ErroBanco"), e.texto()});
        }
        reagindo_ = false;
    });
}

void JanelaEdicao::soDigitos(QLineEdit* e) {
    // The filter is parented to the box, so it is destroyed with it.
    e->installEventFilter(new FiltroDigitos(e));
}

void JanelaEdicao::fixaOrdem() {
    // Chains each placed box to the next, so Tab follows the order of the poe and poeWidget calls.
    for (int i = 1; i < ordem_.size(); ++i)
        QWidget::setTabOrder(ordem_[i - 1], ordem_[i]);
}

void JanelaEdicao::focaCampo(const QString& campo) {
    QWidget* w = caixa(campo);
    if (!w)
        return;
    // Every tab that contains the box is made current, including nested tabs, before the box takes
    // focus.
    for (QTabWidget* t : findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i)
            if (t->widget(i)->isAncestorOf(w))
                t->setCurrentIndex(i);
    w->setFocus();
}

void JanelaEdicao::recarrega() {
    // Only direct children are described-field bindings, which is the same set that Gravar stores
    // from.
    for (LigacaoCampo* l : findChildren<LigacaoCampo*>(Qt::FindDirectChildrenOnly))
        l->carrega();
    for (const Vinculo& v : std::as_const(vinculos_))
        if (v.carrega)
            v.carrega();
}

void JanelaEdicao::aoExibir() {
    // Fills the bound widgets and then runs prepara, so prepara sees every box already showing the
    // record.
    gravou_ = false;
    for (const Vinculo& v : std::as_const(vinculos_))
        if (v.carrega)
            v.carrega();
    prepara();
}

void JanelaEdicao::showEvent(QShowEvent* e) {
    JanelaCadastro::showEvent(e);
    // Only when the program shows the window, not on a spontaneous show such as restoring it from
    // minimized.
    if (!e->spontaneous() && focoInicial_)
        focoInicial_->setFocus();
}

bool JanelaEdicao::Gravar() {
    Registro& r = registro();
    if (r.estado() != Registro::Estado::Inserindo && r.estado() != Registro::Estado::Editando)
        return false;
    try {
        // The described fields are stored first and then the window's own bindings. The first
        // refusal stops the save before the engine is called.
        for (LigacaoCampo* l : findChildren<LigacaoCampo*>(Qt::FindDirectChildrenOnly))
            if (!l->descarrega())
                return false;
        for (const Vinculo& v : std::as_const(vinculos_))
            if (v.descarrega && !v.descarrega())
                return false;
        const Resultado res = gravaNoMotor();
        if (!res.ok()) {
            focaCampo(res.campo);
            return false;
        }
        gravou_ = true;
        // When the engine's post leaves the record browsing, it is put back into edit mode, so the
        // open window goes on editing the saved row.
        if (r.estado() == Registro::Estado::Navegando)
            r.edita();
        if (aoGravar)
            aoGravar(res.id);
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QString::fromLatin1(metaObject()->className()), QStringLiteral("ErroBanco"),
                   e.texto()});
        return false;
    }
    return true;
}

void JanelaEdicao::confirma() {
    if (!Gravar())
        return;
    try {
        // An error after the save is logged, and the window still closes, because the row is
        // already saved.
        aposConfirmar(registro().id());
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QString::fromLatin1(metaObject()->className()), QStringLiteral("ErroBanco"),
                   e.texto()});
    }
    sessao().Cancelado = false;
    accept();
}

QString JanelaEdicao::textoDecimal(const QVariant& v) {
    if (v.isNull())
        return {};
    QString t = v.toString();
    if (t.contains(QLatin1Char('.'))) {
        // Trailing zeros are trimmed only when there is a decimal point: "12.5000" becomes "12,5",
        // "12.000" becomes "12", and "1200" stays as it is.
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

QGridLayout* JanelaEdicao::grade(QWidget* pagina) {
    auto* g = new QGridLayout(pagina);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    return g;
}
