/*
 * CampoCadastro describes a field, and LigacaoCampo turns that description into a widget that
 * moves values to and from a Registro. carrega fills the widget from the record. descarrega
 * converts the widget's content and writes it back, but only while the record is being inserted or
 * edited. vazio looks at the value stored in the record, not at the widget. For a lookup, the box
 * shows a description read from another table while chave_ keeps the id, and choosing or adding an
 * entry writes it at once through descarrega. widget_ and foco_ differ only for lookups, where the
 * box also holds buttons and the focus goes to the shown text.
 */
#include "CampoCadastro.h"

#include "Aparencia.h"
#include "CaixaData.h"
#include "CamposEntrada.h"
#include "Dialogos.h"
#include "Dinheiro.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

CampoCadastro CampoCadastro::texto(const QString& campo, const QString& rotulo, int tamanho, const QString& obrigatorio,
                                   const QString& unico) {
    // tipo keeps its default, Texto.
    CampoCadastro c;
    c.campo = campo;
    c.rotulo = rotulo;
    c.tamanho = tamanho;
    c.obrigatorio = obrigatorio;
    c.unico = unico;
    return c;
}

CampoCadastro CampoCadastro::de(Tipo tipo, const QString& campo, const QString& rotulo, const QString& obrigatorio) {
    CampoCadastro c;
    c.tipo = tipo;
    c.campo = campo;
    c.rotulo = rotulo;
    c.obrigatorio = obrigatorio;
    return c;
}

CampoCadastro CampoCadastro::pesquisa(const QString& campo, const QString& rotulo, const QString& tabela,
                                      const QString& obrigatorio) {
    CampoCadastro c = de(Tipo::Pesquisa, campo, rotulo, obrigatorio);
    c.tabelaPesquisa = tabela;
    return c;
}

namespace {
// Estimates a box's width from a character count: three quarters of an 'M' per character, with the
// count held between 4 and 60, plus 16 pixels. For example, with an 'M' of 10 px and n = 14: 10 ×
// 14 × 3 / 4 + 16 = 121.
int larguraCaracteres(QWidget* w, int n) {
    return w->fontMetrics().horizontalAdvance(QLatin1Char('M')) * std::clamp(n, 4, 60) * 3 / 4 + 16;
}
} // namespace

LigacaoCampo::LigacaoCampo(const CampoCadastro& campo, Registro* registro, QWidget* pai)
    : QObject(pai), campo_(campo), registro_(registro) {
    // The widget names come from the column in lower case; for example, column Descricao gives
    // campo_descricao, and a lookup's parts add _exibido, _localizar and _adicionar to that name.
    const QString nome = QStringLiteral("campo_") + campo.campo.toLower();
    switch (campo.tipo) {
    case CampoCadastro::Tipo::Data:
        widget_ = foco_ = new CaixaData(pai);
        break;
    case CampoCadastro::Tipo::Texto:
    case CampoCadastro::Tipo::Inteiro:
    case CampoCadastro::Tipo::Dinheiro: {
        auto* e = new QLineEdit(pai);
        // Money has no validator; its text is checked by MoneySetText when descarrega runs.
        if (campo.tipo == CampoCadastro::Tipo::Dinheiro) {
            e->setAlignment(Qt::AlignRight);
            e->setFixedWidth(larguraCaracteres(e, 14));
        } else if (campo.tipo == CampoCadastro::Tipo::Inteiro) {
            e->setValidator(new QIntValidator(e));
            e->setAlignment(Qt::AlignRight);
            e->setFixedWidth(larguraCaracteres(e, 10));
        } else {
            if (!campo.mascara.isEmpty())
                e->setInputMask(campo.mascara);
            if (campo.tamanho > 0) {
                e->setMaxLength(campo.tamanho);
                // Only texts shorter than 40 characters get a fixed width; longer ones keep the
                // width the layout gives them.
                if (campo.tamanho < 40)
                    e->setFixedWidth(larguraCaracteres(e, campo.tamanho));
            }
        }
        // Only Texto fields are tidied when editing finishes: trimmed, and upper-cased when
        // maiusculas is set. setText is called only when that changed the text.
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (campo_.tipo == CampoCadastro::Tipo::Texto) {
                QString t = e->text().trimmed();
                if (campo_.maiusculas)
                    t = t.toUpper();
                if (t != e->text())
                    e->setText(t);
            }
        });
        widget_ = foco_ = e;
        break;
    }
    case CampoCadastro::Tipo::Memo: {
        auto* m = new QPlainTextEdit(pai);
        // Tab moves to the next field instead of typing a tab character.
        m->setTabChangesFocus(true);
        m->setMinimumHeight(m->fontMetrics().height() * 4 + 12);
        widget_ = foco_ = m;
        break;
    }
    case CampoCadastro::Tipo::Marcador: {
        auto* c = new QCheckBox(pai);
        widget_ = foco_ = c;
        break;
    }
    case CampoCadastro::Tipo::Lista: {
        auto* c = new QComboBox(pai);
        for (const auto& [texto, valor] : campo.itens)
            c->addItem(texto, valor);
        widget_ = foco_ = c;
        break;
    }
    case CampoCadastro::Tipo::Pesquisa: {
        auto* caixa = new QWidget(pai);
        auto* l = new QHBoxLayout(caixa);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(2);
        exibido_ = new QLineEdit(caixa);
        // The description cannot be typed into; keys pressed there reach eventFilter, which opens
        // the lookup instead.
        exibido_->setReadOnly(true);
        exibido_->setObjectName(nome + QStringLiteral("_exibido"));
        auto* busca = new QToolButton(caixa);
        busca->setText(QStringLiteral("..."));
        busca->setToolTip(QStringLiteral("Localizar"));
        busca->setObjectName(nome + QStringLiteral("_localizar"));
        l->addWidget(exibido_, 1);
        l->addWidget(busca);
        connect(busca, &QToolButton::clicked, this, [this] { escolhe(); });
        exibido_->installEventFilter(this);
        if (campo.adiciona) {
            auto* mais = new QToolButton(caixa);
            mais->setText(QStringLiteral("+"));
            mais->setToolTip(QStringLiteral("Cadastrar novo"));
            mais->setObjectName(nome + QStringLiteral("_adicionar"));
            l->addWidget(mais);
            connect(mais, &QToolButton::clicked, this, &LigacaoCampo::adiciona);
        }
        widget_ = caixa;
        foco_ = exibido_;
        break;
    }
    }
    // The name goes on the outer widget, which for a lookup is the container, not the shown text.
    widget_->setObjectName(nome);
}

void LigacaoCampo::carrega() {
    const QVariant v = registro_->valor(campo_.campo);
    switch (campo_.tipo) {
    case CampoCadastro::Tipo::Texto:
    case CampoCadastro::Tipo::Inteiro:
        // A null value shows an empty box.
        static_cast<QLineEdit*>(widget_)->setText(v.isNull() ? QString() : v.toString());
        break;
    case CampoCadastro::Tipo::Data:
        static_cast<CaixaData*>(widget_)->setDate(v.isNull() ? QDate() : v.toDate());
        break;
    case CampoCadastro::Tipo::Dinheiro:
        // Money is shown with the session's number of decimal places.
        static_cast<QLineEdit*>(widget_)->setText(v.isNull() ? QString() : Dinheiro::deValor(v).formata(sessao().DecimaisMonetarios));
        break;
    case CampoCadastro::Tipo::Memo:
        static_cast<QPlainTextEdit*>(widget_)->setPlainText(v.toString());
        break;
    case CampoCadastro::Tipo::Marcador:
        // The box is checked only for "True" in any letter case; anything else, null included,
        // leaves it unchecked.
        static_cast<QCheckBox*>(widget_)->setChecked(v.toString().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
        break;
    case CampoCadastro::Tipo::Lista: {
        auto* c = static_cast<QComboBox*>(widget_);
        // Every item is compared with the stored value as text, and the loop keeps the last match.
        // With no match, or with a null value, i stays -1 and nothing is selected.
        int i = -1;
        for (int k = 0; k < c->count(); ++k)
            if (!v.isNull() && c->itemData(k).toString() == v.toString())
                i = k;
        c->setCurrentIndex(i);
        break;
    }
    case CampoCadastro::Tipo::Pesquisa:
        mostraPesquisa(v);
        break;
    }
}

void LigacaoCampo::mostraPesquisa(const QVariant& id) {
    chave_ = id;
    QString texto;
    // Only positive ids are looked up. A database error leaves the description blank instead of
    // stopping the load.
    if (!id.isNull() && id.toLongLong() > 0) {
        try {
            texto = Sql::valor(QStringLiteral("select ") + Sql::identificador(campo_.campoExibido) + QStringLiteral(" from ")
                                   + Sql::identificador(campo_.tabelaPesquisa) + QStringLiteral(" where id=?"),
                               {id.toLongLong()})
                        .toString();
        } catch (const Erro&) {
        }
    }
    exibido_->setText(texto);
}

bool LigacaoCampo::eventFilter(QObject* alvo, QEvent* evento) {
    // Only while the box is enabled. Keys with Ctrl or Alt pass through, so shortcuts keep
    // working.
    if (alvo == exibido_ && evento->type() == QEvent::KeyPress && exibido_->isEnabled()) {
        auto* k = static_cast<QKeyEvent*>(evento);
        const QString t = k->text();
        if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !t.isEmpty() && t.at(0).isLetterOrNumber()) {
            escolhe(t);
            return true;
        }
    }
    return QObject::eventFilter(alvo, evento);
}

void LigacaoCampo::escolhe(const QString& inicial) {
    Localizacao loc;
    loc.TextoInicial = inicial;
    loc.ConsultaLista = QStringLiteral("select id, ") + Sql::identificador(campo_.campoExibido) + QStringLiteral(" from ")
                        + Sql::identificador(campo_.tabelaPesquisa) + QStringLiteral(" order by ")
                        + campo_.campoExibido;
    loc.Campo = campo_.campoExibido.toUpper();
    // The current id is passed so the lookup can start on it; 0 means no current id.
    loc.IdSelecionado = chave_.isNull() ? 0 : chave_.toLongLong();
    // Cancelling, or confirming with no row chosen, leaves the field as it was.
    if (!sessao().dialogos->localiza(loc) || loc.IdSelecionado <= 0)
        return;
    mostraPesquisa(loc.IdSelecionado);
    // The new key is written to the record at once, which takes effect only while the record is in
    // insert or edit state.
    descarrega();
    exibido_->setFocus();
}

void LigacaoCampo::adiciona() {
    // The "+" button exists only when campo_.adiciona was given, so this call always has a target.
    const auto id = campo_.adiciona();
    if (!id)
        return;
    mostraPesquisa(*id);
    descarrega();
}

bool LigacaoCampo::descarrega() {
    // Outside insert and edit states nothing is written, and that counts as success.
    if (registro_->estado() != Registro::Estado::Inserindo && registro_->estado() != Registro::Estado::Editando)
        return true;
    QVariant v;
    switch (campo_.tipo) {
    case CampoCadastro::Tipo::Texto: {
        const QString t = static_cast<QLineEdit*>(widget_)->text().trimmed();
        // A blank text is stored as null, not as an empty string.
        v = t.isEmpty() ? QVariant() : QVariant(campo_.maiusculas ? t.toUpper() : t);
        break;
    }
    case CampoCadastro::Tipo::Inteiro: {
        const QString t = static_cast<QLineEdit*>(widget_)->text().trimmed();
        v = t.isEmpty() ? QVariant() : QVariant(t.toLongLong());
        break;
    }
    case CampoCadastro::Tipo::Data: {
        auto* e = static_cast<CaixaData*>(widget_);
        // An impossible or unfinished date would be stored as no date at all.
        if (!e->aceitavel()) {
            sessao().dialogos->informacao(QStringLiteral("\"") + e->text() + QStringLiteral("\" não é uma data válida!"));
            e->setFocus();
            return false;
        }
        // A blank box passes an empty text. Unlike money, a message from the date conversion is
        // only shown: its value is still stored and true is returned.
        const ValorDigitado d = TRequisicaoDATASetText(e->vazia() ? QString() : e->text(), campo_.rotulo);
        if (!d.mensagem.isEmpty())
            sessao().dialogos->informacao(d.mensagem);
        v = d.valor;
        break;
    }
    case CampoCadastro::Tipo::Dinheiro: {
        auto* e = static_cast<QLineEdit*>(widget_);
        const ValorDigitado d = MoneySetText(e->text().trimmed());
        if (!d.mensagem.isEmpty()) {
            sessao().dialogos->informacao(d.mensagem);
            e->setFocus();
            return false;
        }
        v = d.valor;
        break;
    }
    case CampoCadastro::Tipo::Memo: {
        const QString t = static_cast<QPlainTextEdit*>(widget_)->toPlainText();
        // A memo holding only spaces is stored as null; any other memo is stored untrimmed.
        v = t.trimmed().isEmpty() ? QVariant() : QVariant(t);
        break;
    }
    case CampoCadastro::Tipo::Marcador:
        // The check box is stored as the text "True" or "False", which carrega reads back without
        // regard to letter case.
        v = static_cast<QCheckBox*>(widget_)->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
        break;
    case CampoCadastro::Tipo::Lista:
        // With nothing selected, currentData is an invalid QVariant, which stores null.
        v = static_cast<QComboBox*>(widget_)->currentData();
        break;
    case CampoCadastro::Tipo::Pesquisa:
        v = chave_.isNull() || chave_.toLongLong() <= 0 ? QVariant() : chave_;
        break;
    }
    registro_->define(campo_.campo, v);
    return true;
}

bool LigacaoCampo::vazio() const {
    const QVariant v = registro_->valor(campo_.campo);
    // This looks at the record, so text typed but not yet written by descarrega is not counted.
    return v.isNull() || v.toString().trimmed().isEmpty();
}
