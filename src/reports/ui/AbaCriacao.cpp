/*
 * A design tab for one stored report. A row of tool buttons runs the DesignerRelatorio commands, a
 * combo picks an object by name, and a table lists that object's properties with a description
 * below. Each command that changes objects ends in depoisDoComando, which reloads the object list
 * and points at an object again, reloading its properties. Editing a property chooses an editor by
 * its kind number; when the edit reports a change, the design is rebuilt from the store. Keyboard
 * shortcuts reach the buttons by their texts through tecla.
 */
#include "AbaCriacao.h"

#include "ArquivosPropriedade.h"
#include "ObjetosRelatorio.h"
#include "Sql.h"
#include "TFrmEditor.h"
#include "TFrmListaRelatorios.h"
#include "TFrmValPropriedade.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Kinds edited in place by a toggle.
bool alternavel(int tipo) {
    // By the Prop numbers these are the four anchors and AutoAjuste (2–6), the four borders
    // (11–14), AlturaIntegral, SombreamentoAlternado, Visivel, MascaraMoeda and Progresso.
    return (tipo >= 2 && tipo <= 6) || (tipo >= 11 && tipo <= 14) || tipo == 21 || tipo == 24 || tipo == 30 || tipo == 49 ||
           tipo == 58;
}

} // namespace

AbaCriacao::AbaCriacao(qint64 idRelatorio, QWidget* pai) : QWidget(pai), designer_(idRelatorio) {
    auto* barra = new QHBoxLayout;
    cria(QStringLiteral("Gerar objetos"), [this] {
        if (designer_.geraObjetos())
            depoisDoComando(QStringLiteral("RLReport1"));
    });
    // Made without a click handler, so the button only opens its menu. The menu has one action per
    // new-object kind and passes the 1-based kind index and the selected object.
    QToolButton* novo = cria(QStringLiteral("Novo objeto"), {});
    novo->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(novo);
    const QStringList tipos = DesignerRelatorio::tiposNovoObjeto();
    for (int i = 0; i < tipos.size(); ++i)
        menu->addAction(tipos[i], this, [this, i] {
            const QString nome = designer_.novoObjeto(i + 1, selecionado());
            if (!nome.isEmpty())
                depoisDoComando(nome);
        });
    novo->setMenu(menu);
    cria(QStringLiteral("Copiar objeto"), [this] { designer_.copia({selecionado()}); });
    cria(QStringLiteral("Recortar objeto"), [this] { designer_.recorta({selecionado()}); });
    cria(QStringLiteral("Colar objeto"), [this] {
        // After pasting, the last of the pasted objects is selected.
        const QStringList colados = designer_.cola(selecionado());
        if (!colados.isEmpty())
            depoisDoComando(colados.last());
    });
    cria(QStringLiteral("Excluir objeto"), [this] {
        // After deleting, the page object is selected.
        if (designer_.excluiObjeto(selecionado()))
            depoisDoComando(ObjetosRelatorio::kNomePagina);
    });
    cria(QStringLiteral("Exportar relatório"), [this] {
        // The report as stored now: header changes not written yet are not part of it.
        QSqlQuery q = Sql::executa(QStringLiteral("select titulo, menu, submenu from relatorios where id = ?"),
                                   {designer_.idRelatorio()});
        // The export runs only when the report's row is found.
        if (q.next())
            TFrmListaRelatorios::ExportarRelatorio(designer_.idRelatorio(), q.value(0).toString(), q.value(1).toString(),
                                                   q.value(2).toString());
    });
    cria(QStringLiteral("Desfazer"), [this] {
        // Undo and redo point at the same name again; if it is gone, ApontaObjeto leaves the
        // selection and the grid as they were.
        if (designer_.desfaz())
            depoisDoComando(selecionado());
    });
    cria(QStringLiteral("Refazer"), [this] {
        if (designer_.refaz())
            depoisDoComando(selecionado());
    });
    // The buttons go into the bar in the order cria made them.
    for (QToolButton* b : std::as_const(botoes_))
        barra->addWidget(b);
    barra->addStretch();

    escolha_ = new QComboBox;
    escolha_->setObjectName(QStringLiteral("escolha"));
    // textActivated fires only on a user's choice and not on setCurrentText, so reloading the list
    // does not reload properties by itself.
    connect(escolha_, &QComboBox::textActivated, this, &AbaCriacao::ApontaObjeto);
    grade_ = new QTableWidget(0, 2);
    grade_->setObjectName(QStringLiteral("propriedades"));
    grade_->setHorizontalHeaderLabels({QStringLiteral("Propriedade"), QStringLiteral("Valor")});
    grade_->horizontalHeader()->setStretchLastSection(true);
    grade_->verticalHeader()->hide();
    grade_->setColumnWidth(0, 220);
    grade_->setWordWrap(false);
    // Nothing is edited in place: edits go through EditaPropriedade from a double click, the
    // context menu or a typed key.
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* editar = new QAction(QStringLiteral("Editar propriedade"), grade_);
    connect(editar, &QAction::triggered, this, &AbaCriacao::EditaPropriedade);
    auto* excluir = new QAction(QStringLiteral("Excluir propriedade"), grade_);
    connect(excluir, &QAction::triggered, this, &AbaCriacao::ExcluirPropriedade);
    grade_->addActions({editar, excluir});
    connect(grade_, &QTableWidget::cellDoubleClicked, this, &AbaCriacao::EditaPropriedade);
    // The description follows the current row; a row of -1 or one out of range clears it.
    connect(grade_, &QTableWidget::currentCellChanged, this, [this](int linha) {
        descricao_->setText(linha >= 0 && linha < propriedades_.size() ? propriedades_[linha].descricao : QString());
    });
    // Lets eventFilter turn typed letters and digits into an edit.
    grade_->installEventFilter(this);
    descricao_ = new QLabel;
    descricao_->setWordWrap(true);

    auto* lateral = new QVBoxLayout;
    lateral->addWidget(escolha_);
    lateral->addWidget(grade_, 1);
    lateral->addWidget(new QLabel(QStringLiteral("Descrição:")));
    lateral->addWidget(descricao_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addLayout(lateral, 1);
}

// A button with no f gets no click handler. Every button is kept in botoes_, which botao searches
// by text.
QToolButton* AbaCriacao::cria(const QString& texto, std::function<void()> f) {
    auto* b = new QToolButton;
    b->setText(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (f)
        connect(b, &QToolButton::clicked, this, std::move(f));
    botoes_ << b;
    return b;
}

// Returns null for an unknown text. tecla depends on every text it passes matching one given to
// cria.
QToolButton* AbaCriacao::botao(const QString& texto) const {
    for (QToolButton* b : botoes_)
        if (b->text() == texto)
            return b;
    return nullptr;
}

QString AbaCriacao::selecionado() const {
    return escolha_->currentText().trimmed();
}

// Rebuilds the design from the store, lists the objects and points at the first one.
void AbaCriacao::entra() {
    designer_.reconstroi();
    CarregarObjetos();
    if (escolha_->count() > 0)
        ApontaObjeto(escolha_->itemText(0));
}

void AbaCriacao::CarregarObjetos() {
    // The text shown before the reload is put back, so the selection survives when that name still
    // exists.
    const QString atual = escolha_->currentText();
    escolha_->clear();
    for (const DesignerRelatorio::Objeto& o : designer_.carregarObjetos())
        escolha_->addItem(o.nome);
    escolha_->setCurrentText(atual);
}

void AbaCriacao::ApontaObjeto(const QString& nome) {
    const QString n = nome.trimmed();
    // Only names beginning with RL are taken as objects; a blank name or any other text is
    // ignored.
    if (n.isEmpty() || !n.startsWith(QLatin1String("RL")))
        return;
    // The current property kind is remembered so that the same property stays selected on the new
    // object when it has one.
    const int linha = grade_->currentRow();
    const int tipo = linha >= 0 && linha < propriedades_.size() ? propriedades_[linha].tipo : 0;
    // MatchFixedString ignores case, so a name typed in another case still finds the object.
    const int i = escolha_->findText(n, Qt::MatchFixedString);
    if (i < 0)
        return;
    escolha_->setCurrentIndex(i);
    idObjeto_ = designer_.objeto(n).id;
    CarregarPropriedades();
    // If several rows share the kind, the last one ends up current.
    for (int k = 0; k < propriedades_.size(); ++k)
        if (tipo > 0 && propriedades_[k].tipo == tipo)
            grade_->setCurrentCell(k, 1);
}

void AbaCriacao::CarregarPropriedades() {
    // The row number, not the kind, is kept across the reload; ApontaObjeto then moves the
    // selection by kind.
    const int linha = grade_->currentRow();
    propriedades_ = designer_.carregarPropriedades(idObjeto_);
    grade_->setRowCount(int(propriedades_.size()));
    for (int i = 0; i < propriedades_.size(); ++i) {
        const DesignerRelatorio::Propriedade& p = propriedades_[i];
        // Kinds 38 and 44 (Figura, Fundo) show only "(imagem)" when set. Other values go through
        // ObjetosRelatorio::texto with line breaks turned into spaces, so each fits on one row.
        const bool figura = p.tipo == 38 || p.tipo == 44;
        QString valor = figura ? (p.valor.isEmpty() ? QString() : QStringLiteral("(imagem)")) : ObjetosRelatorio::texto(p.valor);
        valor.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
        grade_->setItem(i, 0, new QTableWidgetItem(p.nome));
        auto* item = new QTableWidgetItem(valor);
        item->setToolTip(valor);
        grade_->setItem(i, 1, item);
    }
    if (linha >= 0 && linha < grade_->rowCount())
        grade_->setCurrentCell(linha, 1);
}

void AbaCriacao::depoisDoComando(const QString& selecionar) {
    CarregarObjetos();
    // An empty name falls back to the page object.
    ApontaObjeto(selecionar.isEmpty() ? ObjetosRelatorio::kNomePagina : selecionar);
}

void AbaCriacao::EditaPropriedade() {
    const int linha = grade_->currentRow();
    // Nothing happens without a valid row or a chosen object.
    if (linha < 0 || linha >= propriedades_.size() || idObjeto_ == 0)
        return;
    const int tipo = propriedades_[linha].tipo;
    bool feito = false;
    if (alternavel(tipo)) {
        feito = designer_.alternaPropriedade(idObjeto_, tipo);
    } else if (tipo == 35 || tipo == 42 || tipo == 57) {
        feito = editaConsulta && editaConsulta(idObjeto_, tipo);
    } else if (tipo == 37) {
        TFrmEditor editor(this);
        editor.carrega(idObjeto_);
        editor.exec();
        feito = true;
    } else if (tipo == 38 || tipo == 44) {
        feito = ArquivosPropriedade::figura(designer_, idObjeto_, tipo);
    } else if (tipo == 50) {
        feito = ArquivosPropriedade::relatorioSalvo(designer_, idObjeto_);
    } else {
        // Any other kind gets the general value dialog, and accepting it counts as a change.
        TFrmValPropriedade valor(designer_, idObjeto_, tipo, propriedades_[linha].nome, propriedades_[linha].descricao, this);
        feito = valor.exec() == QDialog::Accepted;
    }
    // Editors of other windows store by themselves: the page is built again from the store.
    if (feito) {
        designer_.reconstroi();
        depoisDoComando(selecionado());
    }
}

void AbaCriacao::ExcluirPropriedade() {
    const int linha = grade_->currentRow();
    if (linha < 0 || linha >= propriedades_.size() || idObjeto_ == 0)
        return;
    // The grid reloads after a deletion whatever the result.
    designer_.excluiPropriedade(idObjeto_, propriedades_[linha].tipo);
    depoisDoComando(selecionado());
}

bool AbaCriacao::eventFilter(QObject* o, QEvent* e) {
    // A letter or digit typed in the grid opens the editor of the current property.
    if (o == grade_ && e->type() == QEvent::KeyPress) {
        const QString t = static_cast<QKeyEvent*>(e)->text();
        // Only a single ASCII letter or digit counts; other keys, such as arrows or Enter, go on
        // to the grid.
        if (t.size() == 1 && t[0].unicode() < 128 && t[0].isLetterOrNumber()) {
            EditaPropriedade();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// Delete without Ctrl deletes the selected object, and Ctrl+C, X, V, Z and Y copy, cut, paste,
// undo and redo by clicking the matching button. True means the key was used.
bool AbaCriacao::tecla(QKeyEvent* e) {
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const auto aperta = [this](const QString& texto) {
        botao(texto)->click();
        return true;
    };
    if (e->key() == Qt::Key_Delete && !ctrl)
        return aperta(QStringLiteral("Excluir objeto"));
    if (!ctrl)
        return false;
    switch (e->key()) {
    case Qt::Key_C: return aperta(QStringLiteral("Copiar objeto"));
    case Qt::Key_X: return aperta(QStringLiteral("Recortar objeto"));
    case Qt::Key_V: return aperta(QStringLiteral("Colar objeto"));
    case Qt::Key_Z: return aperta(QStringLiteral("Desfazer"));
    case Qt::Key_Y: return aperta(QStringLiteral("Refazer"));
    default: return false;
    }
}
