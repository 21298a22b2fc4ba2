/*
 * Lookup dialog that lists rows and returns the user's choice through its inherited Localizacao
 * fields. The constructor builds the widgets once; every show made by the program runs inicia(),
 * which resets the state and loads ModeloLista either from ConsultaLista or from a grouped select
 * of Campo on Tabela. Text typed in the search box either filters the model or jumps to the first
 * row with that prefix, depending on the radio buttons. The event filter sends Enter and the arrow
 * keys from the box to the grid; while the dialog is shown it is also installed on the whole
 * application, to catch keys still aimed at the window that opened it. Confirma and Cancela write
 * the outputs. done() copies all fields into resultado_, saves the Filtrar choice to the ini file
 * and clears the inputs, so each caller must set them again.
 */
#include "TFrmLoc.h"

#include "Aparencia.h"
#include "ArquivoIni.h"
#include "Auditoria.h"
#include "Erro.h"
#include "ModeloLista.h"
#include "NavegacaoCampos.h"
#include "Sessao.h"
#include "Sql.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

// modelo_ is parented to the dialog, so it lives and dies with it and keeps one instance across
// every opening.
TFrmLoc::TFrmLoc(QWidget* parent) : QDialog(parent), modelo_(new ModeloLista(this)) {
    setObjectName(QStringLiteral("FrmLoc"));
    setWindowTitle(QStringLiteral("Localizar informação"));
    resize(640, 480);

    cabecalho_ = Aparencia::cabecalho(QStringLiteral("Localizar informação..."), this);
    grupo_ = new QGroupBox(this);
    busca_ = new QLineEdit(grupo_);
    busca_->setObjectName(QStringLiteral("Edit1"));
    busca_->setClearButtonEnabled(true);
    filtrar_ = new QRadioButton(QStringLiteral("Filtrar"), grupo_);
    localizar_ = new QRadioButton(QStringLiteral("Localizar"), grupo_);
    auto* lg = new QHBoxLayout(grupo_);
    lg->addWidget(busca_, 1);
    lg->addSpacing(8);
    lg->addWidget(filtrar_);
    lg->addWidget(localizar_);

    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("DBGrid1"));
    Aparencia::configuraGrade(grade_);
    grade_->setModel(modelo_);

    dica_ = new QLabel(QStringLiteral("Para selecionar mais de um item mantenha o botão \"CTRL\" pressionado e clique "
                                      "nos itens desejados."),
                       this);
    dica_->setWordWrap(true);
    confirma_ = Aparencia::botao(QStringLiteral("Confirma"), QStyle::SP_DialogApplyButton, this);
    cancela_ = Aparencia::botao(QStringLiteral("Cancela"), QStyle::SP_DialogCancelButton, this);
    auto* lb = new QHBoxLayout;
    lb->addWidget(dica_, 1);
    lb->addWidget(confirma_);
    lb->addWidget(cancela_);

    auto* l = new QVBoxLayout(this);
    l->addWidget(cabecalho_);
    l->addWidget(grupo_);
    l->addWidget(grade_, 1);
    l->addLayout(lb);

    // Both filters feed eventFilter, which intercepts Enter, the arrows and Ctrl+Delete before the
    // widgets themselves see them.
    busca_->installEventFilter(this);
    grade_->installEventFilter(this);
    connect(busca_, &QLineEdit::textChanged, this, &TFrmLoc::buscaAlterada);
    connect(filtrar_, &QRadioButton::clicked, this, &TFrmLoc::modoAlterado);
    connect(localizar_, &QRadioButton::clicked, this, &TFrmLoc::modoAlterado);
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmLoc::tituloClicado);
    // A double click confirms whatever row is current at that moment, exactly like the Confirma
    // button.
    connect(grade_, &QTableView::doubleClicked, this, [this] { Confirma(); });
    connect(confirma_, &QPushButton::clicked, this, &TFrmLoc::Confirma);
    connect(cancela_, &QPushButton::clicked, this, &TFrmLoc::Cancela);
    // F1 only brings the focus back to the search box; it changes neither the text nor the list.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] { busca_->setFocus(); });
}

void TFrmLoc::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Only a show made by the program reinitialises, so restoring the window keeps the
    // search and the list.
    if (!e->spontaneous()) {
        inicia();
        // This application-wide filter is removed in done(), so it is active only while the dialog
        // is open.
        qApp->installEventFilter(this);
    }
}

bool TFrmLoc::digitadoForaDaJanela(QObject* alvo, QKeyEvent* k) {
    // Keys typed while the window was opening still reach the window that opened it; they belong in the
    // search box, after what is there, in the order typed. Not while another box shows over this one.
    auto* w = qobject_cast<QWidget*>(alvo);
    // Keys on this window's own widgets, on popups, or sent while another modal window sits above
    // this one are left for the normal handling in eventFilter.
    if (!w || w->window() == this || w->window()->windowType() == Qt::Popup || QApplication::activeModalWidget() != this)
        return false;
    return NavegacaoCampos::digitaNoFim(busca_, k);
}

void TFrmLoc::inicia() {
    confirmado_ = false;
    // Signals are blocked so that clearing the box does not run buscaAlterada against the list of
    // the previous opening.
    busca_->blockSignals(true);
    busca_->clear();
    busca_->blockSignals(false);
    // The sort order is reset and the model is closed before abreLista reopens it, so nothing is
    // carried over from the last use.
    modelo_->limpaOrdem();
    modelo_->fecha();

    // ExtendedSelection allows Ctrl-click multi-selection, and the hint label is shown only in
    // that mode.
    grade_->setSelectionMode(MultiSelecao ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    dica_->setVisible(MultiSelecao);
    abreLista();

    // The empty-list message is shown only when MensagemVazio has non-blank text and the loaded
    // list has no rows.
    if (!MensagemVazio.trimmed().isEmpty() && modelo_->rowCount() == 0)
        sessao().dialogos->informacao(MensagemVazio);
    // A positive IdSelecionado preselects that row; if the id is not found there is no current
    // row. A zero or negative id selects the first row instead.
    if (IdSelecionado > 0) {
        const int linha = modelo_->localizaId(IdSelecionado);
        if (linha >= 0)
            vaiParaLinha(linha);
    } else if (modelo_->rowCount() > 0) {
        vaiParaLinha(0);
    }
    // Outputs from the previous opening are dropped here, so a caller never reads stale values.
    Valores.clear();

    // The first pass unhides every column and applies money formatting before ajustaColunas
    // measures the text, so the automatic widths fit the formatted values. A column without an
    // entry in ConfigColunas gets a default-constructed ConfigColuna.
    for (int c = 0; c < modelo_->columnCount(); ++c) {
        grade_->setColumnHidden(c, false);
        const ConfigColuna cfg = ConfigColunas.value(c);
        if (cfg.monetario)
            modelo_->defineMonetario(c, true);
    }
    Aparencia::ajustaColunas(grade_);
    // The second pass decides each width. A largura of -1 keeps the automatic width, and any other
    // value replaces it. A field named ID, in any case, is forced to 0. A result of zero or less
    // hides the column, so cfg.largura 0 hides it and 120 sets it to 120 pixels.
    for (int c = 0; c < modelo_->columnCount(); ++c) {
        int largura = grade_->columnWidth(c);
        const ConfigColuna cfg = ConfigColunas.value(c);
        if (cfg.largura != -1)
            largura = cfg.largura;
        if (modelo_->nomeCampo(modelo_->campoDaColuna(c)).compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            largura = 0;
        if (largura <= 0)
            grade_->setColumnHidden(c, true);
        else
            grade_->setColumnWidth(c, largura);
    }

    (sessao().config.Filtrar ? filtrar_ : localizar_)->setChecked(true);
    // When no search field was given, the first visible column's field becomes Campo. A hidden ID
    // column is therefore never picked.
    if (Campo.isEmpty()) {
        for (int c = 0; c < modelo_->columnCount(); ++c)
            if (!grade_->isColumnHidden(c)) {
                Campo = modelo_->nomeCampo(modelo_->campoDaColuna(c));
                break;
            }
    }
    atualizaGrupo();
    // Setting the text fires buscaAlterada, so an initial text filters or locates at once. This is
    // why it comes after the model is open and Campo is known.
    busca_->setText(TextoInicial.trimmed());
    busca_->setCursorPosition(int(busca_->text().size()));
    busca_->setFocus();
}

void TFrmLoc::abreLista() {
    // Query mode is chosen whenever ConsultaLista is not blank; Campo and Tabela are then not used
    // to build the query.
    if (!ConsultaLista.trimmed().isEmpty()) {
        setWindowTitle(QStringLiteral("Localizar informação"));
        cabecalho_->setText(QStringLiteral("Localizar informação..."));
        modelo_->defineConsulta(ConsultaLista);
        modelo_->defineColunas({});
        try {
            modelo_->abre();
            modelo_->carregaTudo();
        } catch (const Erro& e) {
            // A query error is shown to the user, and the dialog stays open with whatever the
            // model holds.
            sessao().dialogos->erro(QStringLiteral("Erro ao executar a subconsulta para geração da lista!\r\n\r\n")
                                    + e.texto());
        }
        return;
    }
    // Brackets are stripped first, so "[Nome]" becomes "Nome" in the title, the header and the
    // SQL.
    Campo.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    setWindowTitle(QStringLiteral("Localizar ") + Campo);
    cabecalho_->setText(QStringLiteral("Localizar ") + Campo + QStringLiteral("..."));
    try {
        // Table and column come from the program or from stored SQL; they must be plain names.
        const QString c = Sql::identificador(Campo);
        const QString t = Sql::identificador(Tabela);
        // Grouping by the column yields each distinct value once, in sorted order. For example, c
        // = Cidade on t = Clientes gives "select Cidade from Clientes group by Cidade order by
        // Cidade".
        modelo_->defineConsulta(QStringLiteral("select ") + c + QStringLiteral(" from ") + t + QStringLiteral(" group by ")
                                + c + QStringLiteral(" order by ") + c);
        modelo_->defineColunas({{c, Campo, -1, false}});
        modelo_->abre();
        modelo_->carregaTudo();
    } catch (const Erro& e) {
        // In column mode an error is logged through GravaErro instead of being shown in a dialog.
        GravaErro({objectName(), QString(), QStringLiteral("TFrmLoc"), QStringLiteral("ErroBanco"), e.texto()});
    }
}

void TFrmLoc::atualizaGrupo() {
    grupo_->setTitle(QStringLiteral("Localizar / Filtrar por: ") + Campo + QStringLiteral(" "));
}

void TFrmLoc::vaiParaLinha(int linha) {
    const QModelIndex i = modelo_->index(linha, 0);
    // ClearAndSelect with Rows makes the whole row the only selection, so in multi-select mode any
    // earlier Ctrl-click selection is dropped.
    grade_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grade_->scrollTo(i);
}

void TFrmLoc::moveNaLista(int tecla) {
    const int total = modelo_->rowCount();
    if (total == 0)
        return;
    // A page is the number of rows that fit in the viewport minus one, never less than one. For
    // example, a 300-pixel viewport with 30-pixel rows moves 9 rows.
    const int altura = std::max(1, grade_->verticalHeader()->defaultSectionSize());
    const int pagina = std::max(1, grade_->viewport()->height() / altura - 1);
    // With no current row, atual is -1: Down lands on row 0, and Up gives -2, which the clamp
    // turns into row 0.
    const int atual = grade_->currentIndex().isValid() ? grade_->currentIndex().row() : -1;
    int linha = atual;
    switch (tecla) {
    case Qt::Key_Down: linha = atual + 1; break;
    case Qt::Key_Up: linha = atual - 1; break;
    case Qt::Key_PageDown: linha = atual + pagina; break;
    case Qt::Key_PageUp: linha = atual - pagina; break;
    default: break;
    }
    vaiParaLinha(std::clamp(linha, 0, total - 1));
}

void TFrmLoc::buscaAlterada(const QString& texto) {
    // Text changes are ignored while the model is closed, for example between the reset and the
    // reopening in inicia().
    if (!modelo_->ativo())
        return;
    try {
        // Empty text clears the filter. Filter mode narrows the rows to matches. Locate mode only
        // moves the current row and leaves the filter as it was.
        if (texto.isEmpty()) {
            modelo_->limpaFiltro();
        } else if (filtrar_->isChecked()) {
            modelo_->filtra(Campo, texto);
        } else {
            const int linha = modelo_->localizaPrefixo(Campo, texto);
            if (linha >= 0)
                vaiParaLinha(linha);
            return;
        }
        // Filtering can remove the current row; the first remaining row then becomes current, so
        // Enter still has something to confirm.
        if (modelo_->rowCount() > 0 && !grade_->currentIndex().isValid())
            vaiParaLinha(0);
    } catch (const std::exception&) {
        // A failed search leaves the list as it was.
    }
}

void TFrmLoc::modoAlterado() {
    // Clearing the text already clears the filter through buscaAlterada, but only if there was
    // text. The explicit call covers the case of an empty box.
    busca_->clear();
    modelo_->limpaFiltro();
    busca_->setFocus();
}

void TFrmLoc::tituloClicado(int coluna) {
    // A header click sorts by that column and makes it the search field. Columns without a field
    // name are ignored.
    const QString campo = modelo_->nomeCampo(modelo_->campoDaColuna(coluna));
    if (campo.isEmpty())
        return;
    modelo_->ordena(campo);
    Campo = campo;
    atualizaGrupo();
}

bool TFrmLoc::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Keys caught by the application-wide filter and redirected to the search box are consumed
        // here, before any other rule applies.
        if (digitadoForaDaJanela(alvo, k))
            return true;
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Enter in the box confirms when there is a current row; otherwise it only moves the focus
        // to the grid.
        if (alvo == busca_ && enter) {
            // Typing, the arrows and Enter choose without leaving the box.
            if (grade_->currentIndex().isValid())
                Confirma();
            else
                grade_->setFocus();
            return true;
        }
        // With Ctrl or Alt held, the arrow keys stay with the line edit.
        if (alvo == busca_ && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            && (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up || k->key() == Qt::Key_PageDown
                || k->key() == Qt::Key_PageUp)) {
            moveNaLista(k->key());
            return true;
        }
        if (alvo == grade_ && enter) {
            Confirma();
            return true;
        }
        // Ctrl+Delete in the grid is swallowed, so the grid never sees it.
        if (alvo == grade_ && k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier))
            return true;
    }
    return QDialog::eventFilter(alvo, evento);
}

void TFrmLoc::Confirma() {
    Valores.clear();
    // The row is -1 when there is no current index.
    const int atual = grade_->currentIndex().row();
    // campos counts the model's column definitions, and is 0 when the model has no columns.
    const int campos = int(modelo_->columnCount() > 0 ? modelo_->colunas().size() : 0);
    // In multi-select mode only the first column's value of each selected row is taken. Text
    // values are quoted with inner apostrophes doubled, and all entries but the last end in ", ".
    // For example, O'Neil and Ana give "'O''Neil', " and "'Ana'", so joining the entries forms a
    // comma-separated list.
    if (MultiSelecao) {
        const QModelIndexList sel = grade_->selectionModel()->selectedRows();
        const int primeiro = modelo_->campoDaColuna(0);
        const int t = modelo_->tipoCampo(primeiro).id();
        const bool texto = t == QMetaType::QString || t == QMetaType::QByteArray;
        for (int i = 0; i < sel.size(); ++i) {
            QString v = modelo_->texto(sel[i].row(), primeiro);
            if (texto)
                v = QLatin1Char('\'') + v.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
            if (i + 1 < sel.size())
                v += QStringLiteral(", ");
            Valores << v;
        }
        // If nothing is selected but a row is current, its value is added as it is, without
        // quotes.
        if (sel.isEmpty() && atual >= 0)
            Valores << modelo_->texto(atual, primeiro);
    } else if (atual >= 0) {
        for (int c = 0; c < campos; ++c)
            Valores << modelo_->texto(atual, modelo_->campoDaColuna(c));
    }
    // The ids are reset and then filled only from columns with the matching names, compared in any
    // case: ID or IDS in the first column, ID2 in the second.
    IdSelecionado = 0;
    Id2Selecionado = 0;
    IdsSelecionados.clear();
    if (atual >= 0 && campos > 0) {
        const QString primeiro = modelo_->nomeCampo(modelo_->campoDaColuna(0));
        if (primeiro.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            IdSelecionado = modelo_->valor(atual, modelo_->campoDaColuna(0)).toLongLong();
        if (primeiro.compare(QLatin1String("IDS"), Qt::CaseInsensitive) == 0)
            IdsSelecionados = modelo_->texto(atual, modelo_->campoDaColuna(0));
        if (campos > 1 && modelo_->nomeCampo(modelo_->campoDaColuna(1)).compare(QLatin1String("ID2"), Qt::CaseInsensitive) == 0)
            Id2Selecionado = modelo_->valor(atual, modelo_->campoDaColuna(1)).toLongLong();
    }
    sessao().Cancelado = false;
    confirmado_ = true;
    accept();
}

void TFrmLoc::Cancela() {
    // -1 marks cancellation; done() relies on it to avoid marking the cancellation a second time.
    IdSelecionado = -1;
    sessao().Cancelado = true;
    confirmado_ = false;
    QDialog::reject();
}

void TFrmLoc::done(int r) {
    // Removed first, so no key is redirected while the dialog is closing.
    qApp->removeEventFilter(this);
    // Closing through done(Rejected) without Cancela is also treated as a cancellation.
    if (!confirmado_ && r == QDialog::Rejected && IdSelecionado != -1) {
        IdSelecionado = -1;
        sessao().Cancelado = true;
    }
    // The snapshot is taken before the inputs are cleared, so resultado() still holds the inputs
    // as the caller gave them, together with the outputs.
    resultado_ = *this;
    const bool filtrar = filtrar_->isChecked();
    sessao().config.Filtrar = filtrar;
    ArquivoIni ini(sessao().arquivoConfig());
    ini.defineLogico(QStringLiteral("Config"), QStringLiteral("Filtrar"), filtrar);
    ini.grava();
    // Only the inputs are cleared; Valores and the ids stay readable after the dialog returns.
    ConsultaLista.clear();
    Campo.clear();
    MensagemVazio.clear();
    TextoInicial.clear();
    ConfigColunas.clear();
    modelo_->limpaFiltro();
    QDialog::done(r);
}

void TFrmLoc::setVisible(bool visivel) {
    QDialog::setVisible(visivel);
    if (visivel) {
        busca_->deselect();
        busca_->setCursorPosition(int(busca_->text().size()));
    }
}
