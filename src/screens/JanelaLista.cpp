/*
 * A list window over one table, made of a toolbar, a "Cadastro" menu and a grid whose model reads
 * the query in blocks. Each program-initiated show runs the query again and rebuilds the reports
 * menu, and each change of current row can publish the row's id to the session's context. Novo and
 * Alterar first check access by control name, then open an edit window created once by criaEdicao.
 * That window's saves refresh the list and select the saved row. Excluir either hands the row to
 * the description's own deletion or checks dependencies, password and confirmation, then deletes
 * inside a transaction with an audit row. Closing the window closes the model's cursor.
 */
#include "JanelaLista.h"

#include "Acesso.h"
#include "Aparencia.h"
#include "Auditoria.h"
#include "Dialogos.h"
#include "Erro.h"
#include "ExportaPlanilha.h"
#include "FonteModeloLista.h"
#include "GanchosTelas.h"
#include "JanelaCadastro.h"
#include "ModeloLista.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmLocReg.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

JanelaLista::JanelaLista(const DescricaoLista& descricao, QWidget* parent)
    : QDialog(parent), descricao_(descricao), modelo_(new ModeloLista(this)) {
    setObjectName(descricao.janela);
    setWindowTitle(descricao.titulo);
    resize(820, 540);

    barra_ = new QToolBar(this);
    barra_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    barra_->setIconSize(QSize(20, 20));
    barra_->setMovable(false);
    auto* novo = botao(QStringLiteral("      Novo [F1]      "), QStringLiteral("ToolButton1"), Qt::Key_F1,
                       QStyle::SP_FileIcon, [this] { Novo(); });
    auto* alterar = botao(QStringLiteral("Alterar [F2]"), QStringLiteral("ToolButton2"), Qt::Key_F2,
                          QStyle::SP_FileDialogDetailedView, [this] { Alterar(); });
    auto* excluir = botao(QStringLiteral("Excluir [F3]"), QStringLiteral("ToolButton3"), Qt::Key_F3,
                          QStyle::SP_TrashIcon, [this] { Excluir(); });
    for (const BotaoLista& b : std::as_const(descricao_.botoes)) {
        // A described button uses its control name as object name when it has none. The access
        // check runs only when a control is named.
        botao(b.legenda, b.nome.isEmpty() ? b.controle : b.nome, b.tecla, b.icone, [this, b] {
            if (b.controle.isEmpty() || verifica(b.controle))
                b.acao();
        });
    }
    barra_->addSeparator();
    // No shortcut is given, because Esc already reaches reject through the dialog.
    auto* sair = botao(QStringLiteral("Sair [ESC]"), QStringLiteral("SairLista"), QKeySequence(), QStyle::SP_DialogCloseButton,
                       [this] { reject(); });

    menus_ = new QMenuBar(this);
    menuCadastro_ = menus_->addMenu(QStringLiteral("Cadastro"));
    menuCadastro_->setObjectName(QStringLiteral("Cadastro1"));
    const auto item = [this](const QString& texto, QAction* botao) {
        QAction* a = menuCadastro_->addAction(texto);
        // Menu items trigger the toolbar actions, so they go through the same access checks.
        connect(a, &QAction::triggered, botao, &QAction::trigger);
    };
    item(QStringLiteral("Novo"), novo);
    item(QStringLiteral("Alterar"), alterar);
    item(QStringLiteral("Excluir"), excluir);
    menuCadastro_->addSeparator();
    auto* planilha = menuCadastro_->addAction(QStringLiteral("Exportar planilha"));
    planilha->setObjectName(QStringLiteral("ExportarPlanilha"));
    // The export action is added to the window so that Ctrl+E works anywhere in it, and it is
    // added to the grid for the right-click menu.
    planilha->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    planilha->setShortcutContext(Qt::WindowShortcut);
    addAction(planilha);
    connect(planilha, &QAction::triggered, this, &JanelaLista::exportaPlanilha);
    menuCadastro_->addSeparator();
    item(QStringLiteral("Sair"), sair);
    menuRelatorios_ = menus_->addMenu(QStringLiteral("Relatórios"));
    menuRelatorios_->setObjectName(QStringLiteral("Relatorios1"));
    menuRelatorios_->menuAction()->setVisible(!descricao_.menuRelatorios.isEmpty());

    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("DBGrid1"));
    Aparencia::configuraGrade(grade_);
    modelo_->defineMemorizaColunas(true);
    grade_->setModel(modelo_);
    // The grid's key presses go through eventFilter, where typing opens the locator.
    grade_->installEventFilter(this);
    grade_->setContextMenuPolicy(Qt::ActionsContextMenu);
    grade_->addAction(planilha);

    auto* l = new QVBoxLayout(this);
    l->setMenuBar(menus_);
    l->setContentsMargins(6, 0, 6, 6);
    l->addWidget(barra_);
    l->addWidget(grade_, 1);

    localizador_ = new TFrmLocReg(this);

    connect(grade_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &JanelaLista::linhaMudou);
    connect(modelo_, &QAbstractItemModel::modelReset, this, &JanelaLista::linhaMudou);
    // A double-click runs the same action as "Alterar", including its access check.
    connect(grade_, &QTableView::doubleClicked, this, [alterar] { alterar->trigger(); });
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this, &JanelaLista::tituloClicado);
}

JanelaLista::~JanelaLista() = default;

QAction* JanelaLista::botao(const QString& legenda, const QString& nome, const QKeySequence& tecla,
                            QStyle::StandardPixmap icone, std::function<void()> acao) {
    QAction* a = barra_->addAction(style()->standardIcon(icone), legenda);
    a->setObjectName(nome);
    if (!tecla.isEmpty()) {
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    // The tool button gets the action's object name too, so either one can be found by that name.
    if (QWidget* w = barra_->widgetForAction(a))
        w->setObjectName(a->objectName());
    connect(a, &QAction::triggered, this, std::move(acao));
    return a;
}

QMenu* JanelaLista::adicionaMenu(const QString& titulo, const QString& nome) {
    auto* m = new QMenu(titulo, menus_);
    m->setObjectName(nome);
    // Menus added by a list go before "Relatórios".
    menus_->insertMenu(menuRelatorios_->menuAction(), m);
    return m;
}

QAction* JanelaLista::acao(const QString& controle) const {
    return findChild<QAction*>(controle);
}

JanelaCadastro* JanelaLista::edicao() {
    if (!edicao_) {
        // The edit window is created on first use; criaEdicao may return none. Saves refresh the
        // list only while its query is open.
        edicao_ = criaEdicao();
        if (edicao_)
            edicao_->aoGravar = [this](qint64 id) {
                if (modelo_->ativo())
                    atualizaEPosiciona(id);
            };
    }
    return edicao_;
}

void JanelaLista::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous shows, such as restoring from minimized, neither reload the list nor rebuild the
    // menu.
    if (e->spontaneous())
        return;
    setWindowTitle(descricao_.titulo);
    ajustaLargura();
    Carregar();
    // The reports menu is emptied and filled again by the hook each time, so its entries are not
    // duplicated.
    menuRelatorios_->clear();
    menuRelatorios_->menuAction()->setVisible(!descricao_.menuRelatorios.isEmpty());
    if (!descricao_.menuRelatorios.isEmpty() && ganchosTelas().carregaMenuRelatorios)
        ganchosTelas().carregaMenuRelatorios(menuRelatorios_, descricao_.menuRelatorios);
    grade_->setFocus();
}

void JanelaLista::ajustaLargura() {
    // Every toolbar button stays in sight (none behind the toolbar's "»"): the window is at least as wide
    // as the whole toolbar, as far as the screen allows.
    const QMargins m = layout()->contentsMargins();
    int largura = barra_->sizeHint().width() + m.left() + m.right();
    if (const QScreen* tela = screen())
        largura = std::min(largura, tela->availableGeometry().width() - (frameGeometry().width() - width()));
    setMinimumWidth(largura);
    if (width() < largura)
        resize(largura, height());
}

void JanelaLista::Carregar() {
    QString sql = descricao_.sql;
    try {
        if (sql.isEmpty())
            sql = QStringLiteral("select * from ") + Sql::identificador(descricao_.tabela) + QStringLiteral(" order by ")
                  + Sql::identificador(descricao_.campoBusca);
        modelo_->defineConsulta(sql, descricao_.binds);
        modelo_->defineColunas(descricao_.colunas);
        // The rows that fit in the grid and one more, so that it can scroll and ask for the next block.
        const int altura = std::max(1, grade_->verticalHeader()->defaultSectionSize());
        // For example, a viewport 400 pixels high with 20-pixel rows asks for 22 rows. The max(1,
        // …) keeps a zero row height from dividing by zero.
        modelo_->definePrimeiraLeitura(grade_->viewport()->height() / altura + 2);
        modelo_->atualiza();
    } catch (const Erro& e) {
        // On a query error the failure is logged, and the grid is still laid out from whatever
        // columns the model has.
        registraErro(e);
    }
    for (int c = 0; c < modelo_->columnCount(); ++c) {
        const ColunaLista& col = modelo_->colunas()[c];
        // A width of 0, or below -1, hides a column; -1 keeps it visible. Without described
        // columns, the ID column is hidden.
        const bool oculta = col.largura == 0 || col.largura < -1
                            || (descricao_.colunas.isEmpty()
                                && col.campo.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0);
        grade_->setColumnHidden(c, oculta);
    }
    QList<int> larguras;
    for (const ColunaLista& c : modelo_->colunas())
        larguras << c.largura;
    Aparencia::ajustaColunas(grade_, larguras);
    posiciona(0);
}

void JanelaLista::posiciona(int linha) {
    // An out-of-range row, such as -1 for an empty list, selects nothing but still publishes the
    // context.
    if (linha < 0 || linha >= modelo_->rowCount()) {
        linhaMudou();
        return;
    }
    int coluna = 0;
    // The current cell goes to the first visible column of the row.
    while (coluna < modelo_->columnCount() && grade_->isColumnHidden(coluna))
        ++coluna;
    const QModelIndex i = modelo_->index(linha, coluna);
    grade_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grade_->scrollTo(i);
}

void JanelaLista::atualizaEPosiciona(qint64 id) {
    try {
        modelo_->atualiza();
        const int linha = modelo_->localizaId(id);
        posiciona(linha >= 0 ? linha : 0);
    } catch (const Erro& e) {
        registraErro(e);
    }
}

int JanelaLista::linhaAtual() const {
    const QModelIndex i = grade_->currentIndex();
    // When there is no current cell, the first row counts as current if there is one; -1 means an
    // empty list.
    return i.isValid() ? i.row() : (modelo_->rowCount() > 0 ? 0 : -1);
}

qint64 JanelaLista::idAtual() const {
    const int l = linhaAtual();
    return l < 0 ? 0 : modelo_->id(l);
}

void JanelaLista::linhaMudou() {
    // A closed list leaves the context as it was: reports opened elsewhere still read its last row.
    if (!descricao_.publicaContexto || !modelo_->ativo())
        return;
    // An empty list publishes -1.
    descricao_.publicaContexto(modelo_->rowCount() == 0 ? -1 : idAtual());
}

bool JanelaLista::verifica(const QString& controle) {
    if (VerificaAcesso(controle, descricao_.janela, 0))
        return true;
    // A refused access shows the description's refusal message.
    sessao().dialogos->informacao(descricao_.recusa);
    return false;
}

void JanelaLista::Novo() {
    if (!verifica(QStringLiteral("ToolButton1")))
        return;
    if (JanelaCadastro* e = edicao())
        e->novo();
}

void JanelaLista::Alterar() {
    // Nothing happens on an empty list, not even the access check.
    if (modelo_->rowCount() == 0)
        return;
    if (!verifica(QStringLiteral("ToolButton2")))
        return;
    if (JanelaCadastro* e = edicao())
        e->altera(idAtual());
}

QString JanelaLista::nomeDaLinha(int linha) const {
    return modelo_->valor(linha, descricao_.campoBusca).toString();
}

QString JanelaLista::perguntaExclusao(int linha) const {
    return QStringLiteral("Confirma a exclusão do(a) ") + descricao_.rotulo + QStringLiteral(" \"") + nomeDaLinha(linha)
           + QStringLiteral("\"?");
}

QString JanelaLista::auditoriaExclusao(int linha) const {
    return QStringLiteral("Excluiu ") + descricao_.rotulo + QStringLiteral(" \"") + nomeDaLinha(linha) + QLatin1Char('"');
}

void JanelaLista::excluiRegistro(qint64 id, int linha) {
    Transacao t;
    // The id is bound as a parameter. The transaction is confirmed only after both the delete and
    // the audit row; an exception skips the confirm.
    Sql::executa(QStringLiteral("delete from ") + Sql::identificador(descricao_.tabela) + QStringLiteral(" where id=?"), {id});
    GravaAcesso(auditoriaExclusao(linha));
    t.confirma();
}

void JanelaLista::registraErro(const Erro& e) {
    GravaErro({objectName(), QString(), QString::fromLatin1(metaObject()->className()), QStringLiteral("ErroBanco"),
               e.texto()});
}

void JanelaLista::mudaLinhaAtual(const QString& controle, const std::function<bool(qint64)>& muda) {
    if (modelo_->rowCount() == 0 || !verifica(controle))
        return;
    const qint64 id = idAtual();
    try {
        // A false result means the change was declined, and the list is left as it is.
        if (!muda(id))
            return;
    } catch (const Erro& e) {
        registraErro(e);
        return;
    }
    reexibe(id);
}

void JanelaLista::reexibe(qint64 id) {
    const int antes = linhaAtual();
    try {
        modelo_->atualiza();
    } catch (const Erro& e) {
        registraErro(e);
        return;
    }
    const int linha = modelo_->localizaId(id);
    // When the row is gone, the selection stays at the old index, clamped to the list. For
    // example, with the old row 5 and 3 rows left, row 2 is selected; an empty list gives -1,
    // which only publishes the context.
    posiciona(linha >= 0 ? linha : std::min(antes, modelo_->rowCount() - 1));
}

void JanelaLista::Excluir() {
    if (descricao_.exclusao) {
        mudaLinhaAtual(QStringLiteral("ToolButton3"),
                       [this](qint64 id) { return descricao_.exclusao(id, ConfirmaSenha); });
        return;
    }
    if (modelo_->rowCount() == 0)
        return;
    if (!verifica(QStringLiteral("ToolButton3")))
        return;
    const int linha = linhaAtual();
    const qint64 id = modelo_->id(linha);
    try {
        for (const Dependencia& d : std::as_const(descricao_.dependencias)) {
            // Each dependency is a count query with the row's id bound. The first count above zero
            // shows "Existem N …" and stops the deletion.
            const qint64 total = Sql::valor(d.sql, {id}).toLongLong();
            if (total > 0) {
                sessao().dialogos->informacao(QStringLiteral("Existem ") + QString::number(total) + QLatin1Char(' ')
                                              + d.mensagem);
                return;
            }
        }
        if (descricao_.pedeSenha && !ConfirmaSenha())
            return;
        if (descricao_.perguntaExclusao && !sessao().dialogos->pergunta(perguntaExclusao(linha)))
            return;
        excluiRegistro(id, linha);
        modelo_->atualiza();
        // The same row index stays selected after the refresh, clamped to the last row.
        posiciona(std::min(linha, modelo_->rowCount() - 1));
    } catch (const Erro& e) {
        registraErro(e);
    }
}

void JanelaLista::tituloClicado(int coluna) {
    const qint64 id = idAtual();
    modelo_->ordena(modelo_->nomeCampo(modelo_->campoDaColuna(coluna)));
    // The list is sorted by the clicked column's field, and the current row's id is selected
    // again. With an empty list, or when the id is no longer found, row 0 is selected.
    const int linha = id > 0 ? modelo_->localizaId(id) : 0;
    posiciona(std::max(0, linha));
}

void JanelaLista::abreLocalizador(const QString& texto) {
    localizador_->Consulta = modelo_;
    localizador_->Grade = grade_;
    localizador_->CampoBusca = descricao_.campoBusca;
    // The key that opened the locator becomes its initial search text.
    localizador_->TextoInicial = texto;
    localizador_->show();
    localizador_->raise();
    localizador_->activateWindow();
}

bool JanelaLista::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == grade_ && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Ctrl+Delete is swallowed in the grid.
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier))
            return true;
        // A letter or digit typed without Ctrl or Alt opens the locator, starting with that
        // character.
        if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !k->text().isEmpty()
            && k->text().at(0).isLetterOrNumber()) {
            abreLocalizador(k->text());
            return true;
        }
        // Return and Enter are swallowed in the grid.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(alvo, evento);
}

void JanelaLista::exportaPlanilha() {
    Dialogos& d = *sessao().dialogos;
    QString caminho = d.salvaArquivo({QStringLiteral("Exportar planilha"),
                                      QStringLiteral("Planilha do Excel (*.xlsx);;Texto separado por ponto e vírgula (*.csv)"),
                                      {}, descricao_.titulo + QStringLiteral(".xlsx")});
    if (caminho.isEmpty())
        return;
    if (!caminho.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)
        && !caminho.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        caminho += QStringLiteral(".xlsx");
    bool utf8 = false;
    if (caminho.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        utf8 = d.pergunta(QStringLiteral("Gravar o arquivo CSV em UTF-8?\n"
                                         "Sim: UTF-8 (com BOM). Não: Windows-1252, como o Excel antigo lê."));
    try {
        // A closed list is read again, so the export sees its rows.
        if (!modelo_->ativo())
            Carregar();
        FonteModeloLista fonte(grade_);
        if (ExportaPlanilha::grava(fonte, caminho, ExportaPlanilha::formatoDoNome(caminho, utf8)))
            d.informacao(QStringLiteral("Planilha gravada em %1.").arg(caminho));
    } catch (const ErroBanco& e) {
        registraErro(e);
    } catch (const Erro& e) {
        d.erro(e.texto());
    }
}

void JanelaLista::reject() {
    // With the locator open, Esc closes only the locator and keeps the list open.
    if (localizador_->isVisible()) {
        localizador_->close();
        return;
    }
    QDialog::reject();
}

void JanelaLista::done(int r) {
    if (localizador_->isVisible())
        localizador_->close();
    // The sort chosen by clicking a header is dropped when the window closes.
    modelo_->limpaOrdem();
    QDialog::done(r);
    // A closed list holds no cursor open on the database; showing it again runs its query anew.
    modelo_->fecha();
}
