/*
 * Builds the report catalogue window on top of the generic list window. A DescricaoLista supplies
 * the query, the three columns and three extra toolbar buttons, and the constructor then rebinds
 * the base window's new, change and delete buttons to report operations and adds the "Ferramentas"
 * menu. One instance is created on first use and deleted when the application is about to quit.
 * New and change go through the static abreDesignador hook, and showEvent hides them while no hook
 * is installed. After each change the list is reloaded or repositioned, and the title is
 * recomputed from the catalogue total.
 */
#include "TFrmListaRelatorios.h"

#include "Acesso.h"
#include "Auditoria.h"
#include "CatalogoRelatorios.h"
#include "Dialogos.h"
#include "Erro.h"
#include "ExecutaRelatorio.h"
#include "ModeloLista.h"
#include "Sessao.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>

namespace {

// The button lambdas capture the window pointer while it is still being constructed, which is
// sound only because they run later, when a button fires.
DescricaoLista descricaoRelatorios(TFrmListaRelatorios* janela) {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmListaRelatorios");
    d.titulo = QStringLiteral("Relatórios");
    d.tabela = QStringLiteral("relatorios");
    d.sql = CatalogoRelatorios::consultaLista();
    d.binds = CatalogoRelatorios::bindsLista();
    d.colunas = {{QStringLiteral("titulo"), QStringLiteral("Título"), 380, false},
                 {QStringLiteral("menu"), QStringLiteral("Menu"), 150, false},
                 {QStringLiteral("submenu"), QStringLiteral("Sub-menu"), -1, false}};
    d.campoBusca = QStringLiteral("titulo");
    d.rotulo = QStringLiteral("relatório");
    d.pedeSenha = false;
    // The object names continue the ToolButton numbering, after ToolButton1 to ToolButton3, which
    // the constructor takes from the base window and rebinds.
    d.botoes = {
        {QStringLiteral("Visualizar [F4]"), QString(), QKeySequence(Qt::Key_F4), [janela] { janela->Visualizar(); },
         QStringLiteral("ToolButton4"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("Abrir [F5]"), QString(), QKeySequence(Qt::Key_F5), [janela] { janela->Importar(); },
         QStringLiteral("ToolButton5"), QStyle::SP_DialogOpenButton},
        {QStringLiteral("Salvar [F6]"), QString(), QKeySequence(Qt::Key_F6), [janela] { janela->ExportarSelecionado(); },
         QStringLiteral("ToolButton6"), QStyle::SP_DialogSaveButton}};
    return d;
}

} // namespace

TFrmListaRelatorios::TFrmListaRelatorios(QWidget* pai) : JanelaLista(descricaoRelatorios(this), pai) {
    setObjectName(QStringLiteral("FrmListaRelatorios"));
    resize(820, 540);
    // New, change and delete work on report definitions, not on a table row editor.
    religa(QStringLiteral("ToolButton1"), [this] { NovoRelatorio(); });
    religa(QStringLiteral("ToolButton2"), [this] { AlterarRelatorio(); });
    religa(QStringLiteral("ToolButton3"), [this] { ExcluirRelatorio(); });

    // The base window must already own a menu bar, because the result is used directly.
    auto* barraMenus = findChild<QMenuBar*>();
    ferramentas_ = barraMenus->addMenu(QStringLiteral("Ferramentas"));
    ferramentas_->setObjectName(QStringLiteral("Ferramentas1"));
    // The object names given here are fixed identifiers for the menu items, independent of the
    // captions.
    const auto item = [this](const QString& texto, const QString& nome, void (TFrmListaRelatorios::*f)()) {
        QAction* a = ferramentas_->addAction(texto);
        a->setObjectName(nome);
        connect(a, &QAction::triggered, this, f);
    };
    item(QStringLiteral("Exportar relatório selecionado"), QStringLiteral("Exportarrelatrioselecionado1"),
         &TFrmListaRelatorios::ExportarSelecionado);
    item(QStringLiteral("Exportar todos os relatórios"), QStringLiteral("Exportartodososrelatrios1"),
         &TFrmListaRelatorios::ExportarTodos);
    ferramentas_->addSeparator();
    item(QStringLiteral("Importar relatório"), QStringLiteral("Importarrelatrio1"),
         &TFrmListaRelatorios::Importar);
    item(QStringLiteral("Importar vários relatórios"), QStringLiteral("Importarvriosrelatrios1"),
         &TFrmListaRelatorios::ImportarVarios);
    ferramentas_->addSeparator();
    item(QStringLiteral("Corrigir nomes de objetos"), QStringLiteral("Corrigirnomesdeobjetos1"),
         &TFrmListaRelatorios::CorrigirNomes);
    item(QStringLiteral("Validar consultas dos relatórios"), QStringLiteral("Validarconsultasdosrelatrios1"),
         &TFrmListaRelatorios::ValidarConsultas);
}

// QPointer turns null once the window is destroyed, so a later call builds a new parentless
// window. The aboutToQuit connection deletes it before the application ends.
TFrmListaRelatorios& TFrmListaRelatorios::instancia() {
    static QPointer<TFrmListaRelatorios> janela;
    if (!janela) {
        janela = new TFrmListaRelatorios;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

// The disconnect with a null receiver and slot removes every triggered connection, including the
// base window's own handler. Without it, both the old and the new action would run.
void TFrmListaRelatorios::religa(const QString& controle, std::function<void()> acao) {
    QAction* a = this->acao(controle);
    disconnect(a, &QAction::triggered, nullptr, nullptr);
    connect(a, &QAction::triggered, this, std::move(acao));
}

// This runs on every show, so a designer installed after the first show takes effect the next time
// the window appears. Delete (ToolButton3) and its menu item stay visible either way.
void TFrmListaRelatorios::showEvent(QShowEvent* e) {
    // The designer's commands appear only when a designer is installed.
    const bool designer = bool(abreDesignador);
    for (const QString& c : {QStringLiteral("ToolButton1"), QStringLiteral("ToolButton2")}) {
        acao(c)->setVisible(designer);
        acao(c)->setEnabled(designer);
    }
    for (QAction* a : menuCadastro()->actions())
        if (a->text() == QLatin1String("Novo") || a->text() == QLatin1String("Alterar"))
            a->setVisible(designer);
    JanelaLista::showEvent(e);
}

void TFrmListaRelatorios::Carregar() {
    JanelaLista::Carregar();
    atualizaTitulo();
}

// A catalogue error leaves the total at 0, so the title reads "Relatórios [0 relatórios
// disponíveis]" instead of the error propagating.
void TFrmListaRelatorios::atualizaTitulo() {
    qint64 total = 0;
    try {
        total = CatalogoRelatorios::total();
    } catch (const Erro&) {
    }
    setWindowTitle(QStringLiteral("Relatórios [") + QString::number(total) +
                   QStringLiteral(" relatórios disponíveis]"));
}

QString TFrmListaRelatorios::tituloAtual() const {
    const int linha = linhaAtual();
    return linha < 0 ? QString() : modelo()->valor(linha, QStringLiteral("titulo")).toString();
}

// Access is checked against the control's name and the window name "FrmListaRelatorios". A refusal
// shows a message and returns false.
bool TFrmListaRelatorios::permite(const QString& controle) {
    if (VerificaAcesso(controle, descricao().janela))
        return true;
    sessao().dialogos->informacao(QStringLiteral("Você não tem acesso a este nível!"));
    return false;
}

// The sequence is: create the record, open the designer modally on it, then discard the record if
// it still has no title, so a designer closed without naming the report leaves no blank entry.
// Catalogue errors are logged as "ErroBanco".
void TFrmListaRelatorios::NovoRelatorio() {
    if (!abreDesignador || !permite(QStringLiteral("ToolButton1")))
        return;
    try {
        const qint64 id = CatalogoRelatorios::novo();
        abreDesignador(id);
        CatalogoRelatorios::descartaSemTitulo(id);
        atualizaEPosiciona(id);
        atualizaTitulo();
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmListaRelatorios"),
                   QStringLiteral("ErroBanco"), e.texto()});
    }
}

void TFrmListaRelatorios::AlterarRelatorio() {
    if (!abreDesignador || modelo()->rowCount() == 0 || !permite(QStringLiteral("ToolButton2")))
        return;
    const qint64 id = idAtual();
    abreDesignador(id);
    atualizaEPosiciona(id);
}

// The current row is taken before the refresh so the selection can stay in place. For example,
// deleting index 2 of 10 rows selects index 2 again, which is now the following report. Deleting
// index 5 of 6 rows gives min(5, 4) = 4, the new last row. A list left empty gives -1.
void TFrmListaRelatorios::ExcluirRelatorio() {
    if (modelo()->rowCount() == 0 || !permite(QStringLiteral("ToolButton3")))
        return;
    const int linha = linhaAtual();
    try {
        // A false result from exclui returns without refreshing.
        if (!CatalogoRelatorios::exclui(idAtual(), tituloAtual()))
            return;
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmListaRelatorios"),
                   QStringLiteral("ErroBanco"), e.texto()});
        return;
    }
    modelo()->atualiza();
    posiciona(std::min(linha, modelo()->rowCount() - 1));
    atualizaTitulo();
}

void TFrmListaRelatorios::Visualizar() {
    if (modelo()->rowCount() == 0)
        return;
    // The session's start period is cleared to a null date before every run.
    sessao().PeriodoInicial = QDate();
    ExecutaRelatorio(tituloAtual(), idAtual(), true);
}

// Each trimmed part is added only when it is not blank. A title of " Vendas ", a menu of
// "Financeiro" and an empty sub-menu give "Vendas - Financeiro.rel". Each forbidden character,
// including control characters 0 to 31, becomes one "_", so "A/B" gives "A_B.rel". An empty result
// or a leading dot gets a "_" prefix: an empty title gives "_.rel" and ".x" gives "_.x.rel".
QString TFrmListaRelatorios::nomeArquivo(const QString& titulo, const QString& menu, const QString& submenu) {
    QString nome = titulo.trimmed();
    if (!menu.trimmed().isEmpty())
        nome += QStringLiteral(" - ") + menu.trimmed();
    if (!submenu.trimmed().isEmpty())
        nome += QStringLiteral(" (") + submenu.trimmed() + QLatin1Char(')');
    static const QRegularExpression proibidos(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    nome.replace(proibidos, QStringLiteral("_"));
    if (nome.isEmpty() || nome.startsWith(QLatin1Char('.')))
        nome.prepend(QLatin1Char('_'));
    return nome + QStringLiteral(".rel");
}
