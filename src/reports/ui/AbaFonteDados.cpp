/*
 * Builds the five builder tabs from one pattern (labelled lists above a grid with command
 * buttons), adds the query panel as the sixth, and puts a read-only preview beneath them. Lists
 * are refilled on entering a tab and after each choice that narrows another list, always with
 * signals blocked so one refill never starts the next. Grids are rebuilt from ConstrutorConsulta's
 * stored attributes after every command, and each row's last cell carries the attribute id in
 * Qt::UserRole, which Excluir and Mover read back. The preview is composed again from all
 * attributes after every change. Leaving "Consulta" goes through PainelConsulta's save question,
 * which can keep the user on that tab.
 */
#include "AbaFonteDados.h"

#include "Aparencia.h"
#include "Auditoria.h"
#include "CatalogoConsulta.h"
#include "ComposicaoConsulta.h"
#include "ConstrutorConsulta.h"
#include "PainelConsulta.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using Foco = ConstrutorConsulta::Foco;

// The attribute kind stored by each builder tab.
int tipoDa(int guia) {
    // The array follows the order of Guia, so a builder tab's index picks its attribute kind
    // directly, e.g. Filtros (2) gives ConstrutorConsulta::Filtros.
    static const int tipos[] = {ConstrutorConsulta::Campos, ConstrutorConsulta::Associacoes,
                                ConstrutorConsulta::Filtros, ConstrutorConsulta::Agrupamentos,
                                ConstrutorConsulta::Ordenacao};
    return tipos[guia];
}

// The field list of each builder tab that has one.
QString listaDeCampos(int guia) {
    // Associacoes has no single field list (it uses Esquerda and Direita), and Consulta has none,
    // so both get an empty name.
    switch (guia) {
    case AbaFonteDados::TabelasCampos: return QStringLiteral("Campos");
    case AbaFonteDados::Filtros: return QStringLiteral("CampoFiltro");
    case AbaFonteDados::Agrupamentos: return QStringLiteral("CampoAgrupamento");
    case AbaFonteDados::Ordenacao: return QStringLiteral("CampoOrdenacao");
    default: return QString();
    }
}

QString texto(QComboBox* c) {
    // A fixed list with no current item gives an empty string, so a command gets no stale text;
    // the editable Elemento gives whatever was typed, chosen from the list or not.
    return c->currentIndex() < 0 && !c->isEditable() ? QString() : c->currentText();
}

} // namespace

// The tabs are added in Guia order; grades_, tipoDa, botao and the button lambdas all rely on a
// tab's position matching its Guia value.
AbaFonteDados::AbaFonteDados(qint64 idRelatorio, QWidget* parent)
    : QWidget(parent), id_(idRelatorio), construtor_(std::make_unique<ConstrutorConsulta>(idRelatorio)) {
    setObjectName(QStringLiteral("AbaFonteDados"));
    abas_ = new QTabWidget(this);
    abas_->setObjectName(QStringLiteral("AbasFonteDados"));

    auto* tabelas = novaLista(QStringLiteral("Tabelas"));
    auto* campos = novaLista(QStringLiteral("Campos"));
    abas_->addTab(montaGuia(TabelasCampos, {tabelas, campos}, {QStringLiteral("Tabela:"), QStringLiteral("Campo:")},
                            {QStringLiteral("Ordem"), QStringLiteral("Tabela / Campo")}, true),
                  QStringLiteral("Tabelas e campos"));
    // Choosing a table refills its field list; the Tabelas list itself is filled only in
    // showEvent.
    connect(tabelas, &QComboBox::currentIndexChanged, this, &AbaFonteDados::tabelaEscolhida);

    auto* esquerda = novaLista(QStringLiteral("Esquerda"));
    auto* operador = novaLista(QStringLiteral("OperadorAssociacao"));
    auto* direita = novaLista(QStringLiteral("Direita"));
    abas_->addTab(montaGuia(Associacoes, {esquerda, operador, direita},
                            {QStringLiteral("Referência:"), QStringLiteral("Associação:"),
                             QStringLiteral("Associar com:")},
                            {QStringLiteral("Ordem"), QStringLiteral("Associação")}, false),
                  QStringLiteral("Associações"));
    // A new left side refills Direita with what can be joined to it.
    connect(esquerda, &QComboBox::currentIndexChanged, this, &AbaFonteDados::esquerdaEscolhida);

    auto* campoFiltro = novaLista(QStringLiteral("CampoFiltro"));
    auto* operadorFiltro = novaLista(QStringLiteral("OperadorFiltro"));
    // Elemento is editable so a filter operand that is not among the suggestions can be typed.
    auto* elemento = novaLista(QStringLiteral("Elemento"), true);
    abas_->addTab(montaGuia(Filtros, {campoFiltro, operadorFiltro, elemento},
                            {QStringLiteral("Campo:"), QStringLiteral("Filtro:"), QStringLiteral("Elemento:")},
                            {QStringLiteral("Filtro")}, false),
                  QStringLiteral("Filtros"));
    connect(campoFiltro, &QComboBox::currentIndexChanged, this, &AbaFonteDados::preencheElementos);
    // Both the combo and its line edit are watched because focus can land on either; eventFilter
    // refills the suggestions on focus.
    elemento->installEventFilter(this);
    elemento->lineEdit()->installEventFilter(this);

    abas_->addTab(montaGuia(Agrupamentos, {novaLista(QStringLiteral("CampoAgrupamento"))}, {QStringLiteral("Campo:")},
                            {QStringLiteral("Agrupamentos")}, false),
                  QStringLiteral("Agrupamentos"));
    abas_->addTab(montaGuia(Ordenacao, {novaLista(QStringLiteral("CampoOrdenacao"))}, {QStringLiteral("Campo:")},
                            {QStringLiteral("Ordem"), QStringLiteral("Campo")}, true),
                  QStringLiteral("Ordenação"));

    consulta_ = new PainelConsulta(idRelatorio, this);
    abas_->addTab(consulta_, QStringLiteral("Consulta"));
    // The panel's save is passed on as this tab's own consultaSalva signal.
    connect(consulta_, &PainelConsulta::consultaSalva, this, &AbaFonteDados::consultaSalva);

    previa_ = new QPlainTextEdit(this);
    previa_->setObjectName(QStringLiteral("Previa"));
    // Read-only: the preview only reflects the stored attributes and is rewritten by
    // atualizaPrevia after each change.
    previa_->setReadOnly(true);
    previa_->setMaximumHeight(150);
    previa_->setFont(QFont(QStringLiteral("Courier New")));

    auto* l = new QVBoxLayout(this);
    l->addWidget(abas_, 1);
    l->addWidget(previa_);
    // Connected after every tab exists: adding the first tab emits currentChanged, and guiaMudou
    // then would run before previa_ and consulta_ are set.
    connect(abas_, &QTabWidget::currentChanged, this, &AbaFonteDados::guiaMudou);
}

AbaFonteDados::~AbaFonteDados() = default;

// Every list starts with this widget as parent; montaGuia moves it onto its tab's page.
QComboBox* AbaFonteDados::novaLista(const QString& nome, bool digitavel) {
    auto* c = new QComboBox(this);
    c->setObjectName(nome);
    c->setEditable(digitavel);
    c->setMinimumWidth(260);
    // NoInsert keeps a typed Elemento value from becoming a permanent item when Enter is pressed.
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// Lays out one builder tab: labels in row 0 and lists in row 1, one column each, then the grid
// with its buttons on the right; `move` adds the up and down buttons for tabs whose attributes
// keep an order.
QWidget* AbaFonteDados::montaGuia(int guia, const QList<QWidget*>& listas, const QStringList& rotulos,
                                  const QStringList& colunas, bool move) {
    auto* w = new QWidget(abas_);
    auto* g = new QGridLayout;
    for (qsizetype i = 0; i < listas.size(); ++i) {
        g->addWidget(new QLabel(rotulos[i], w), 0, int(i));
        g->addWidget(listas[i], 1, int(i));
        // The grid layout is not yet on the page, so the list is moved to the page here; lista()
        // still finds it because findChild searches recursively.
        listas[i]->setParent(w);
    }
    // A stretching column after the last list keeps the lists packed to the left.
    g->setColumnStretch(int(listas.size()), 1);

    // Tabs with two columns show the stored order in column 0; in every grid the value with its id
    // sits in the last column, which carregaGrade, Excluir and Mover depend on.
    auto* grade = new QTableWidget(0, int(colunas.size()), w);
    grade->setObjectName(QStringLiteral("Grade"));
    grade->setHorizontalHeaderLabels(colunas);
    // Rows never change by editing; only the commands rewrite them.
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setStretchLastSection(true);
    if (colunas.size() > 1)
        grade->setColumnWidth(0, 60);
    // Appended in build order, so grades_[guia] is the grid of that tab only while tabs are built
    // in Guia order.
    grades_ << grade;

    auto* botoes = new QVBoxLayout;
    // Captures w and botoes by reference, which holds because the lambda is used only inside this
    // call; the action itself is copied into the connection.
    const auto botao = [&](const QString& texto, const QString& nome, QStyle::StandardPixmap icone,
                           const std::function<void()>& acao) {
        QPushButton* b = Aparencia::botao(texto, icone, w);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, acao);
        botoes->addWidget(b);
    };
    // guia is captured by value, so each tab's buttons act on their own tab.
    botao(QStringLiteral("Novo"), QStringLiteral("Novo"), QStyle::SP_FileIcon, [this, guia] { Novo(guia); });
    botao(QStringLiteral("Excluir"), QStringLiteral("Excluir"), QStyle::SP_TrashIcon, [this, guia] { Excluir(guia); });
    if (move) {
        botao(QStringLiteral("Mover para cima"), QStringLiteral("Cima"), QStyle::SP_ArrowUp,
              [this, guia] { Mover(guia, true); });
        botao(QStringLiteral("Mover para baixo"), QStringLiteral("Baixo"), QStyle::SP_ArrowDown,
              [this, guia] { Mover(guia, false); });
    }
    botoes->addStretch(1);

    auto* corpo = new QHBoxLayout;
    corpo->addWidget(grade, 1);
    corpo->addLayout(botoes);
    auto* l = new QVBoxLayout(w);
    l->addLayout(g);
    l->addLayout(corpo, 1);
    return w;
}

QComboBox* AbaFonteDados::lista(const QString& nome) const {
    return findChild<QComboBox*>(nome);
}

QTableWidget* AbaFonteDados::grade(int guia) const {
    // value() gives null for an index with no grid, e.g. Consulta (5), since only five grids
    // exist.
    return grades_.value(guia);
}

QPushButton* AbaFonteDados::botao(int guia, const QString& nome) const {
    // The search stays inside that tab's page, so the button names shared by every tab resolve to
    // that tab's button.
    return abas_->widget(guia)->findChild<QPushButton*>(nome);
}

EditorSql* AbaFonteDados::editor() const {
    return consulta_->editor();
}

void AbaFonteDados::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (tabelasLidas_)
        return;
    // The catalogue is read when the tab is first shown, not when the designer builds it.
    tabelasLidas_ = true;
    // The flag is set before reading, so later shows of the tab skip the catalogue.
    preencheLista(lista(QStringLiteral("Tabelas")), CatalogoConsulta::tabelas());
    // Runs the current tab's loading now that the tables are there; construction ran none, as
    // currentChanged was connected after the tabs were added.
    guiaMudou(abas_->currentIndex());
}

bool AbaFonteDados::podeSair() {
    return consulta_->perguntaSalvar();
}

// Runs on each tab change and on the first show: refills the lists the tab uses (clearing their
// choices), then reloads its grid and the preview.
void AbaFonteDados::guiaMudou(int guia) {
    if (guiaAnterior_ == Consulta && guia != Consulta && !consulta_->perguntaSalvar()) {
        // The user chose to save and the save did not happen: the text stays in front of them.
        const QSignalBlocker b(abas_);
        // Signals are blocked so returning to Consulta does not run guiaMudou again, which would
        // reload the text from the database over the unsaved edits; guiaAnterior_ stays Consulta.
        abas_->setCurrentIndex(Consulta);
        return;
    }
    guiaAnterior_ = guia;
    // On Consulta the editor itself shows the query, so the preview is hidden there.
    previa_->setVisible(guia != Consulta);
    switch (guia) {
    case TabelasCampos: break;
    case Associacoes:
        // The operators are refilled each time the tab is entered, which also clears the former
        // choice.
        preencheLista(lista(QStringLiteral("OperadorAssociacao")), ConstrutorConsulta::operadoresAssociacao());
        VerTabelasAssociacoes();
        break;
    case Filtros:
    case Agrupamentos:
    case Ordenacao:
        // The field list offered depends on the tab's attribute kind.
        preencheLista(lista(listaDeCampos(guia)), construtor_->listaCampos(tipoDa(guia)));
        if (guia == Filtros) {
            preencheLista(lista(QStringLiteral("OperadorFiltro")), ConstrutorConsulta::operadoresFiltro());
            // Suggestions are refilled after the operators, keeping whatever is typed in Elemento.
            preencheElementos();
        }
        break;
    // Consulta returns before carregaGrade and the preview: it has no grid, and it loads its text
    // from the database each time it is entered.
    case Consulta: consulta_->carrega(); return;
    default: return;
    }
    carregaGrade(guia);
    atualizaPrevia();
}

// Rebuilds the grid and selects the row whose id is `atual`, or the first row when none matches
// (atual defaults to 0); an empty list selects nothing. E.g. ids 7, 9, 12 with atual 9 select row
// 1.
void AbaFonteDados::carregaGrade(int guia, qint64 atual) {
    QTableWidget* g = grades_[guia];
    const QList<ConstrutorConsulta::Atributo> linhas = construtor_->atributos(tipoDa(guia));
    const bool comOrdem = g->columnCount() > 1;
    // Dropping to zero rows first discards the former items, so no old cell survives in the new
    // rows.
    g->setRowCount(0);
    g->setRowCount(int(linhas.size()));
    int corrente = linhas.isEmpty() ? -1 : 0;
    for (int i = 0; i < linhas.size(); ++i) {
        auto* valor = new QTableWidgetItem(linhas[i].valor);
        // The id travels with the value cell, so deleting or moving never depends on the row's
        // text.
        valor->setData(Qt::UserRole, linhas[i].id);
        if (comOrdem)
            g->setItem(i, 0, new QTableWidgetItem(QString::number(linhas[i].ordem)));
        g->setItem(i, comOrdem ? 1 : 0, valor);
        if (linhas[i].id == atual)
            corrente = i;
    }
    if (corrente >= 0)
        g->setCurrentCell(corrente, g->columnCount() - 1);
}

// Signals are blocked so refilling does not run tabelaEscolhida, esquerdaEscolhida or
// preencheElementos; the list ends with nothing chosen.
void AbaFonteDados::preencheLista(QComboBox* lista, const QStringList& itens) {
    const QSignalBlocker b(lista);
    lista->clear();
    lista->addItems(itens);
    lista->setCurrentIndex(-1);
}

void AbaFonteDados::tabelaEscolhida() {
    const QString tabela = texto(lista(QStringLiteral("Tabelas")));
    // With no table chosen, Campos is emptied instead of asking the catalogue for the columns of
    // an empty name.
    preencheLista(lista(QStringLiteral("Campos")),
                  tabela.isEmpty() ? QStringList() : ConstrutorConsulta::colunas(tabela));
}

void AbaFonteDados::VerTabelasAssociacoes() {
    const ConstrutorConsulta::ListasAssociacao l = construtor_->VerTabelasAssociacoes();
    // Direita is emptied until a left side is chosen, since its entries depend on that choice.
    preencheLista(lista(QStringLiteral("Esquerda")), l.esquerda);
    preencheLista(lista(QStringLiteral("Direita")), {});
    // The operator choice is cleared as well, so each new association starts blank.
    lista(QStringLiteral("OperadorAssociacao"))->setCurrentIndex(-1);
    lista(QStringLiteral("OperadorAssociacao"))->setEnabled(l.temAssociacao);
    lista(QStringLiteral("Direita"))->setEnabled(l.temAssociacao);
}

void AbaFonteDados::esquerdaEscolhida() {
    QComboBox* esquerda = lista(QStringLiteral("Esquerda"));
    QStringList todas;
    // Every left-side entry is passed along with the chosen one, so ConstrutorConsulta::direita
    // can work out what the chosen one may be joined with.
    for (int i = 0; i < esquerda->count(); ++i)
        todas << esquerda->itemText(i);
    // Only while the report has an association: the first one names a table alone.
    preencheLista(lista(QStringLiteral("Direita")), lista(QStringLiteral("Direita"))->isEnabled()
                                                        ? ConstrutorConsulta::direita(todas, texto(esquerda))
                                                        : QStringList());
}

void AbaFonteDados::preencheElementos() {
    QComboBox* elemento = lista(QStringLiteral("Elemento"));
    // The typed text is read before clear() and set back afterwards, with no current index, so
    // refreshing suggestions never replaces what the user wrote.
    const QString digitado = elemento->currentText();
    const QString campo = texto(lista(QStringLiteral("CampoFiltro")));
    const QSignalBlocker b(elemento);
    elemento->clear();
    elemento->addItems(construtor_->elementos(campo));
    elemento->setCurrentIndex(-1);
    elemento->setEditText(digitado);
}

bool AbaFonteDados::eventFilter(QObject* o, QEvent* e) {
    QComboBox* elemento = lista(QStringLiteral("Elemento"));
    // Focus returning from the combo's own drop-down carries PopupFocusReason and is skipped, so
    // closing the list does not refill and reset it; the event is never consumed.
    if (e->type() == QEvent::FocusIn && elemento && (o == elemento || o == elemento->lineEdit()) &&
        static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
        preencheElementos();
    return QWidget::eventFilter(o, e);
}

void AbaFonteDados::atualizaPrevia() {
    // Composed quietly: the pane shows what "Gera consulta" would write, without its messages.
    ComposicaoConsulta c;
    // Collects the stored values of one attribute kind, in the order the builder returns them.
    const auto valores = [this](int tipo) {
        QStringList v;
        for (const auto& a : construtor_->atributos(tipo))
            v << a.valor;
        return v;
    };
    c.campos = valores(ConstrutorConsulta::Campos);
    c.associacoes = valores(ConstrutorConsulta::Associacoes);
    QString texto;
    // Without both fields and associations the pane stays empty; otherwise all five kinds are
    // composed, and a composition that gives no text also leaves it empty.
    if (!c.campos.isEmpty() && !c.associacoes.isEmpty()) {
        c.filtros = valores(ConstrutorConsulta::Filtros);
        c.agrupamentos = valores(ConstrutorConsulta::Agrupamentos);
        c.ordenacao = valores(ConstrutorConsulta::Ordenacao);
        CatalogoConsulta catalogo;
        QString recusado;
        texto = c.texto(catalogo, &recusado).value_or(QString());
    }
    previa_->setPlainText(texto);
}

// After a refused command, moves focus to the list the builder pointed at; Operador resolves by
// tab and Nenhum leaves focus where it is.
void AbaFonteDados::foca(int guia, int foco) {
    QString nome;
    switch (Foco(foco)) {
    case Foco::Tabela: nome = QStringLiteral("Tabelas"); break;
    case Foco::Campo: nome = listaDeCampos(guia); break;
    case Foco::Esquerda: nome = QStringLiteral("Esquerda"); break;
    case Foco::Operador:
        nome = guia == Associacoes ? QStringLiteral("OperadorAssociacao") : QStringLiteral("OperadorFiltro");
        break;
    case Foco::Direita: nome = QStringLiteral("Direita"); break;
    case Foco::Elemento: nome = QStringLiteral("Elemento"); break;
    case Foco::Nenhum: return;
    }
    if (QComboBox* c = lista(nome))
        c->setFocus();
}

// Reads the current tab's lists and lets the builder decide whether the new attribute is valid; a
// refusal moves focus to the list it names, while an addition reloads the grid and the preview.
void AbaFonteDados::Novo(int guia) {
    ConstrutorConsulta::Resultado r;
    switch (guia) {
    case TabelasCampos:
        r = construtor_->NovoCampo(texto(lista(QStringLiteral("Tabelas"))), texto(lista(QStringLiteral("Campos"))));
        break;
    case Associacoes:
        r = construtor_->NovaAssociacao(texto(lista(QStringLiteral("Esquerda"))),
                                        texto(lista(QStringLiteral("OperadorAssociacao"))),
                                        texto(lista(QStringLiteral("Direita"))));
        break;
    case Filtros:
        try {
            // Elemento is read with currentText rather than texto(), so a typed value not in the
            // list is used.
            r = construtor_->NovoFiltro(texto(lista(QStringLiteral("CampoFiltro"))),
                                        texto(lista(QStringLiteral("OperadorFiltro"))),
                                        lista(QStringLiteral("Elemento"))->currentText());
        } catch (...) {
            // The column could not be described: the program's report of unhandled errors, nothing added.
            GravaExcecao(std::current_exception(), objectName());
            return;
        }
        break;
    case Agrupamentos: r = construtor_->NovoAgrupamento(texto(lista(QStringLiteral("CampoAgrupamento")))); break;
    case Ordenacao: r = construtor_->NovaOrdenacao(texto(lista(QStringLiteral("CampoOrdenacao")))); break;
    default: return;
    }
    if (!r.adicionado) {
        foca(guia, int(r.foco));
        return;
    }
    const auto linhas = construtor_->atributos(tipoDa(guia));
    // The grid selects the last attribute the builder returns, e.g. ids 3, 8, 15 select 15; an
    // empty list passes 0 and selects nothing.
    carregaGrade(guia, linhas.isEmpty() ? 0 : linhas.last().id);
    if (guia == Associacoes)
        VerTabelasAssociacoes();
    atualizaPrevia();
}

// Deletes the attribute of the selected row by the id in its last cell; with no selected row, or
// when the builder refuses, nothing changes. After a deletion the grid selects its first row.
void AbaFonteDados::Excluir(int guia) {
    QTableWidget* g = grades_.value(guia);
    if (!g || g->rowCount() == 0 || g->currentRow() < 0)
        return;
    const qint64 id = g->item(g->currentRow(), g->columnCount() - 1)->data(Qt::UserRole).toLongLong();
    if (!construtor_->Excluir(tipoDa(guia), id))
        return;
    carregaGrade(guia);
    if (guia == Associacoes)
        VerTabelasAssociacoes();
    atualizaPrevia();
}

// The moved attribute stays selected, since the grid reloads with its id, so repeated clicks keep
// moving the same row.
void AbaFonteDados::Mover(int guia, bool paraCima) {
    QTableWidget* g = grades_.value(guia);
    if (!g || g->rowCount() == 0 || g->currentRow() < 0)
        return;
    const qint64 id = g->item(g->currentRow(), g->columnCount() - 1)->data(Qt::UserRole).toLongLong();
    if (!construtor_->Mover(tipoDa(guia), id, paraCima))
        return;
    carregaGrade(guia, id);
    atualizaPrevia();
}
