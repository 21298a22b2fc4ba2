/*
 * Shows an editor's child rows in a read-only grid with three action buttons. The constructor
 * routes each button and its window-wide F-key through one lambda. That lambda checks habilitada_
 * and calls whichever of novo, altera or exclui is set at that moment, so the editor may assign
 * them after construction. carrega reads every row at once, and habilita turns buttons and keys on
 * or off together.
 */
#include "GradeFilhos.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

GradeFilhos::GradeFilhos(const QString& nome, const QString& legendaNovo, const QList<ColunaLista>& colunas,
                         QWidget* editor)
    : QWidget(editor), modelo_(new ModeloLista(this)), grade_(new QTableView(this)) {
    setObjectName(nome);
    modelo_->defineColunas(colunas);
    modelo_->defineMemorizaColunas(true);
    grade_->setObjectName(nome + QStringLiteral("_grade"));
    grade_->setModel(modelo_);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->verticalHeader()->hide();
    grade_->horizontalHeader()->setStretchLastSection(true);
    auto* lb = new QHBoxLayout;
    lb->setContentsMargins(0, 0, 0, 0);
    // The caption for F1 comes from the caller. The index i chooses the action: 0 novo, 1 altera,
    // 2 exclui.
    const QList<std::pair<QString, Qt::Key>> legendas{{legendaNovo, Qt::Key_F1},
                                                       {QStringLiteral("Alterar [F2]"), Qt::Key_F2},
                                                       {QStringLiteral("Excluir [F3]"), Qt::Key_F3}};
    for (int i = 0; i < legendas.size(); ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(nome + QStringLiteral("_botao%1").arg(i + 1));
        b->setText(legendas[i].first);
        // NoFocus keeps the buttons out of the tab order.
        b->setFocusPolicy(Qt::NoFocus);
        lb->addWidget(b);
        botoes_ << b;
        const auto aciona = [this, i] {
            // The shortcuts stay active while the buttons are disabled, so this flag is what
            // silences the keys.
            if (!habilitada_)
                return;
            const std::function<void()>& f = i == 0 ? novo : i == 1 ? altera : exclui;
            if (f)
                f();
        };
        connect(b, &QToolButton::clicked, this, aciona);
        // WindowShortcut on the editor lets F1 to F3 fire wherever focus sits in the editor's
        // window.
        auto* atalho = new QShortcut(QKeySequence(legendas[i].second), editor);
        atalho->setContext(Qt::WindowShortcut);
        connect(atalho, &QShortcut::activated, this, aciona);
    }
    lb->addStretch(1);
    connect(grade_, &QTableView::doubleClicked, this, [this] {
        if (habilitada_ && altera)
            altera();
    });
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(lb);
    l->addWidget(grade_, 1);
}

void GradeFilhos::carrega(const QString& sql) {
    modelo_->defineConsulta(sql);
    modelo_->atualiza();
    modelo_->carregaTudo();
    const QList<ColunaLista>& colunas = modelo_->colunas();
    // Widths are set after loading, and only for columns that give one above 0.
    for (int c = 0; c < colunas.size(); ++c)
        if (colunas[c].largura > 0)
            grade_->setColumnWidth(c, colunas[c].largura);
    // The first row is chosen only when nothing is current, so a current row that exists is kept.
    if (modelo_->rowCount() > 0 && !grade_->currentIndex().isValid())
        grade_->setCurrentIndex(modelo_->index(0, 0));
}

void GradeFilhos::fecha() {
    modelo_->fecha();
}

qint64 GradeFilhos::idAtual() const {
    const QModelIndex i = grade_->currentIndex();
    // 0 when there is no current row or the grid is empty.
    return i.isValid() && modelo_->rowCount() > 0 ? modelo_->id(i.row()) : 0;
}

void GradeFilhos::posiciona(qint64 id) {
    const int linha = modelo_->localizaId(id);
    // An id not in the list leaves the current row where it was.
    if (linha >= 0)
        grade_->setCurrentIndex(modelo_->index(linha, 0));
}

void GradeFilhos::habilita(bool sim) {
    habilitada_ = sim;
    for (QToolButton* b : std::as_const(botoes_))
        b->setEnabled(sim);
}
