/*
 * Main window: it builds the menu bar from kItens, the toolbar and function keys from kBotoes, and
 * seven status-bar panels with a clock. Every menu entry, toolbar button and function key ends in
 * abreItem. abreItem checks the right recorded for the entry, then runs the opener registered
 * under the same name in Janelas. Everything except the login button starts disabled.
 * ToolButton1Click logs in and out, switching between HabilitaTudo and DesabilitaTudo, and the
 * login button's text is what records the login state. closeEvent asks for confirmation, records
 * the exit, may run the automatic backup and disconnects.
 */
#include "TForm1.h"

#include "Acesso.h"
#include "Auditoria.h"
#include "Dialogos.h"
#include "Funcoes.h"
#include "GanchosTelas.h"
#include "Janelas.h"
#include "Sessao.h"
#include "Sql.h"
#include "TDM.h"
#include "TFrmSenha.h"
#include "TFrmSobre.h"

#include <QCloseEvent>
#include <QFile>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// One menu entry. Its component name is the key shared by acoes_, verificacao_ and the Janelas
// registration.
struct Item {
    const char* caminho;  // menu path, '/' separated
    const char* rotulo;
    const char* nome;     // component name: also the right key
    // Zero skips the rights check. 'A' and 'B' both check, and differ only in the refusal message
    // abreItem shows.
    char verificacao;     // 'A', 'B' or 0
    bool oculto = false;  // registered, so its right and window exist, but not shown
};

// The main menu, in the order it is shown.
const Item kItens[] = {
    {"Cadastro", "Caixa", "Caixa3", 'A'},
    {"Cadastro", "Contas a pagar / receber", "Contasapagarreceber1", 'A'},
    {"Cadastro", "Contas bancárias", "Contasbancrias1", 'A'},
    {"Cadastro", "Fornecedores", "Fornecedores1", 'A'},
    {"Cadastro", "GTA", "GTA1", 'A'},
    {"Cadastro", "Mensalidades", "Mensalidades1", 'A'},
    {"Cadastro", "Mensalidades especiais", "Mensalidadesespeciais1", 'A'},
    {"Cadastro", "Notas fiscais", "Notasfiscais1", 'A'},
    {"Cadastro", "Ordens de serviços", "Ordensdeservios1", 'A'},
    {"Cadastro", "Pessoas (associados)", "Pessoasassociados1", 'A'},
    {"Cadastro", "Plano de contas", "Planodecontas1", 'A'},
    {"Cadastro", "Protocolo", "Protocolo1", 'A'},
    {"Cadastro", "Transportadoras", "ransportadoras1", 'A', true},
    {"Cadastro", "Usuários", "Usuarios1", 'A'},
    {"Cadastro", "Veículos", "Veculos1", 'A'},
    {"Cadastro/Tabelas operacionais", "Bancos", "Bancos1", 'A'},
    {"Cadastro/Tabelas operacionais", "Tipos de dependente", "iposdedependente1", 'A'},
    {"Cadastro/Tabelas operacionais", "Tipos de documento", "iposdedocumento1", 'A'},
    {"Cadastro/Tabelas operacionais", "Tipos de fornecedor", "iposdefornecedor1", 'A'},
    {"Cadastro/Tabelas operacionais", "Tipos de grupos de itens", "iposdegruposdeitens1", 'A'},
    {"Cadastro/Tabelas operacionais", "Tipos de informação adicional (ordens de serviço)",
     "iposdeinformaoadicionalordensdeservio1", 'A'},
    {"Cadastro/Tabelas operacionais", "Tipos de item (produtos)", "Itens1", 'A'},
    {"Cadastro/Tabelas operacionais", "Tipos de nacionalidade", "iposdenacionalidade1", 'A'},
    {"Cadastro/Tabelas operacionais", "Tipos de natureza (NF / OS)", "iposdenaturezaparaordensdeservio1", 'A'},
    {"Cadastro/Tabelas operacionais", "Tipos de profissão", "iposdeprofisso1", 'A'},
    {"Cadastro/Tabelas operacionais", "Tipos de protocolo", "iposdeprotocolo1", 'A'},
    {"Cadastro/Tabelas operacionais", "Tipos de serviço", "iposdeservio1", 'A'},
    {"Cadastro/Tabelas operacionais", "Tipos de valores de mensalidades", "iposdevalores1", 'A'},
    {"Ferramentas/Cobrança bancária", "Remessa (CNAB 240)", "Remessadecobranca1", 'A'},
    {"Ferramentas/Cobrança bancária", "Retorno (CNAB 240)", "Retornodecobranca1", 'A'},
    {"Ferramentas", "Gerar backup", "Gerarbackup1", 'A'},
    {"Ferramentas", "Restaurar backup", "Restaurarbackup1", 'B'},
    {"Ferramentas", "Manutenção da base de dados", "Manutenodabasededados1", 'B'},
    {"Ferramentas/Exportações", "Gerador", "Geradordeexportaes1", 'B'},
    {"Ferramentas/Exportações/Grupos", "Listas de grupos", "Listasdegrupos1", 'B'},
    {"Ferramentas/Importações", "Gerador", "Gerador1", 'B'},
    {"Ferramentas/Importações", "Grupos", "Grupos1", 'B'},
    {"Ferramentas", "Gerador de relatórios", "Geradorderelatrios1", 'B'},
    {"Ferramentas", "Painel", "Painelindicadores1", 'A'},
    {"Ferramentas", "Importar listas de referência", "Importarlistasdereferencia1", 'B'},
    {"Ferramentas", "Configurações", "Setup1", 'A'},
    {"Ajuda", "Sobre", "Sobre1", 0},
    {"Ajuda", "Verificar novas versões", "Verificarnovasverses1", 0},
};

// A toolbar button and its function key. The item field names the kItens entry it opens, so the
// button shares that entry's right and its registration.
struct BotaoBarra {
    const char* rotulo;
    const char* dica;
    const char* item;
    Qt::Key tecla;
};

const BotaoBarra kBotoes[] = {
    {"Pessoas [F2]", "Pessoas", "Pessoasassociados1", Qt::Key_F2},
    {"  Fornecedores [F3]  ", "Fornecedores", "Fornecedores1", Qt::Key_F3},
    {"Mensalidades [F4]", "Mensalidades", "Mensalidades1", Qt::Key_F4},
    {"Notas fiscais [F5]", "Notas fiscais", "Notasfiscais1", Qt::Key_F5},
    {"O.S. [F6]", "Ordens de serviço", "Ordensdeservios1", Qt::Key_F6},
    {"Contas [F7]", "Contas", "Contasapagarreceber1", Qt::Key_F7},
    {"Caixa [F8]", "Caixa", "Caixa3", Qt::Key_F8},
    {"Protocolo [F9]", "Protocolo", "Protocolo1", Qt::Key_F9},
};

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    const Sessao& s = sessao();
    setWindowTitle(s.modulo.toUpper() + QStringLiteral(" [") + s.VersaoSistema + QLatin1Char(']'));

    auto* centro = new QWidget(this);
    centro->setObjectName(QStringLiteral("Centro"));
    setCentralWidget(centro);
    logo_ = new QLabel(centro);
    logo_->setObjectName(QStringLiteral("Image1"));
    logo_->setScaledContents(true);
    logo_->hide();

    criaMenus();
    criaBarra();
    criaAtalhos();

    // Panels 0 to 4 hold terminal, server, user, date and time. Only the last panel (index 6) has
    // stretch factor 1, so it takes the width left over.
    for (int i = 0; i < 7; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Painel%1").arg(i));
        l->setContentsMargins(6, 0, 12, 0);
        statusBar()->addWidget(l, i == 6 ? 1 : 0);
        paineis_ << l;
    }
    paineis_[0]->setText(QStringLiteral("Terminal: ") + s.Terminal);
    paineis_[1]->setText(QStringLiteral("Servidor: ") + s.config.Servidor);
    // Called once here so the date and time appear at once rather than after the first 15-second
    // tick.
    Timer1Timer();
    relogio_ = new QTimer(this);
    relogio_->setInterval(15000);
    connect(relogio_, &QTimer::timeout, this, &TForm1::Timer1Timer);
    relogio_->start();

    // Both hooks are optional. Without them the Relatórios menu stays empty, and the export
    // submenus are hidden by atualizaVisibilidade.
    if (ganchosTelas().carregaMenuRelatorios)
        ganchosTelas().carregaMenuRelatorios(relatorios_, QStringLiteral("MenuPrincipal"));
    if (ganchosTelas().menusExportacao)
        ganchosTelas().menusExportacao(exportar_, exportarGrupos_);
    // Visibility is worked out before everything is disabled; DesabilitaTudo changes only the
    // enabled state.
    atualizaVisibilidade();
    DesabilitaTudo();
    // Fills the available area before the first show; showEvent then corrects this for the frame.
    if (const QScreen* tela = screen())
        setGeometry(tela->availableGeometry());
}

void TForm1::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // The program shows it maximised; where the window system does not maximise, the window, frame
    // included, still covers the screen's available area.
    const QScreen* tela = screen();
    // Only show events the program itself causes are corrected. Example: with an 8-pixel left
    // frame, janela.left minus moldura.left is 8, so the client starts 8 pixels in and the frame's
    // left edge lands on the area's left edge.
    if (e->spontaneous() || isMaximized() || !tela)
        return;
    const QRect moldura = frameGeometry(), janela = geometry();
    setGeometry(tela->availableGeometry().adjusted(janela.left() - moldura.left(), janela.top() - moldura.top(),
                                                   janela.right() - moldura.right(),
                                                   janela.bottom() - moldura.bottom()));
}

void TForm1::criaMenus() {
    QHash<QString, QMenu*> menus;
    // Creates each level of a '/' path once, keyed by the whole path so far. For
    // "Ferramentas/Exportações/Grupos" it reuses or creates "Ferramentas", then
    // "Ferramentas/Exportações", then the last level, and returns the deepest. Equal labels under
    // different parents stay separate menus.
    auto menuDe = [&](const QString& caminho) {
        QMenu* pai = nullptr;
        QString atual;
        for (const QString& parte : caminho.split(QLatin1Char('/'))) {
            atual = atual.isEmpty() ? parte : atual + QLatin1Char('/') + parte;
            if (!menus.contains(atual))
                menus.insert(atual, pai ? pai->addMenu(parte) : menuBar()->addMenu(parte));
            pai = menus.value(atual);
        }
        return pai;
    };
    // Made first so Cadastro and Ferramentas come before Relatórios in the bar. Ajuda is created
    // later, from the table, so it lands after Relatórios.
    menuDe(QStringLiteral("Cadastro"));
    menuDe(QStringLiteral("Ferramentas"));
    relatorios_ = menuBar()->addMenu(QStringLiteral("Relatórios"));
    relatorios_->setObjectName(QStringLiteral("MenuPrincipal"));
    for (const Item& i : kItens) {
        const QString nome = QString::fromLatin1(i.nome);
        QAction* a = menuDe(QString::fromUtf8(i.caminho))->addAction(QString::fromUtf8(i.rotulo));
        a->setObjectName(nome);
        a->setProperty("oculto", i.oculto);
        acoes_.insert(nome, a);
        verificacao_.insert(nome, i.verificacao);
        // The name is captured by value, so each action opens its own entry.
        connect(a, &QAction::triggered, this, [this, nome] { abreItem(nome); });
    }
    // The export submenus hold one entry per definition or group; each entry checks its own right
    // (the definitions' one is the right of "Exportar1").
    const auto submenu = [&](const QString& caminho, const QString& nome, char verificacao) {
        QMenu* m = menuDe(caminho);
        m->setObjectName(nome);
        m->menuAction()->setObjectName(nome);
        // "dinamico" tells atualizaVisibilidade to show these whenever the export hook exists.
        // temVisivel also leaves them alone when they are empty.
        m->menuAction()->setProperty("dinamico", true);
        acoes_.insert(nome, m->menuAction());
        verificacao_.insert(nome, verificacao);
        return m;
    };
    exportar_ = submenu(QStringLiteral("Ferramentas/Exportações/Exportar"), QStringLiteral("Exportar1"), 'B');
    // Zero: the group export submenu has no rights check of its own; its entries check their own.
    exportarGrupos_ = submenu(QStringLiteral("Ferramentas/Exportações/Grupos/Exportar"), QStringLiteral("Exportar2"), 0);
}

// Lists every name that has a rights check, including the two export submenus, sorted by name.
QStringList TForm1::itensVerificados() const {
    QStringList r;
    for (auto i = verificacao_.cbegin(); i != verificacao_.cend(); ++i)
        if (i.value() != 0)
            r << i.key();
    r.sort();
    return r;
}

void TForm1::criaBarra() {
    auto* barra = addToolBar(QStringLiteral("Principal"));
    barra->setObjectName(QStringLiteral("ToolBar1"));
    barra->setMovable(false);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The text of this action is the login state that logado() reads.
    login_ = barra->addAction(QStringLiteral("Login [F1]"), this, &TForm1::ToolButton1Click);
    login_->setObjectName(QStringLiteral("ToolButton1"));
    login_->setToolTip(QStringLiteral("Logar no sistema"));
    for (const BotaoBarra& b : kBotoes) {
        const QString item = QString::fromLatin1(b.item);
        QAction* a = barra->addAction(QString::fromUtf8(b.rotulo), this, [this, item] { abreItem(item); });
        a->setToolTip(QString::fromUtf8(b.dica));
        // The item name kept here lets atualizaVisibilidade match the button to a registered
        // window.
        a->setData(item);
        botoes_ << a;
    }
    sair_ = barra->addAction(QStringLiteral("Sair [ESC]"), this, &QWidget::close);
    sair_->setToolTip(QStringLiteral("Sair do sistema"));
    // Sair goes into botoes_ so it is enabled and disabled with the others; Esc closes regardless.
    botoes_ << sair_;
}

void TForm1::criaAtalhos() {
    // F1 and Esc always act; F2 to F9 only while a user is logged in.
    new QShortcut(QKeySequence(Qt::Key_F1), this, this, &TForm1::ToolButton1Click);
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
    for (const BotaoBarra& b : kBotoes) {
        const QString item = QString::fromLatin1(b.item);
        // Keys act only when logged in and the entry is visible; abreItem still checks the right
        // afterwards.
        new QShortcut(QKeySequence(b.tecla), this, this, [this, item] {
            if (logado() && acoes_.value(item)->isVisible())
                abreItem(item);
        });
    }
}

void TForm1::atualizaVisibilidade() {
    for (auto it = acoes_.cbegin(); it != acoes_.cend(); ++it) {
        if (it.value()->property("dinamico").toBool())
            it.value()->setVisible(bool(ganchosTelas().menusExportacao));
        else
            it.value()->setVisible((it.key() == QLatin1String("Sobre1") || Janelas::registrada(it.key()))
                                   && !it.value()->property("oculto").toBool());
    }
    for (QAction* b : botoes_)
        if (b != sair_)
            b->setVisible(Janelas::registrada(b->data().toString()));
    // A submenu with nothing visible in it is hidden as well; the export submenus, whose entries come
    // and go, show whenever the export windows fill them.
    std::function<bool(QMenu*)> temVisivel = [&](QMenu* m) {
        bool algum = false;
        for (QAction* a : m->actions()) {
            if (a->menu() && !a->property("dinamico").toBool())
                a->setVisible(temVisivel(a->menu()));
            algum = algum || a->isVisible();
        }
        return algum;
    };
    for (QAction* a : menuBar()->actions())
        if (a->menu() && a->menu() != relatorios_)
            a->setVisible(temVisivel(a->menu()));
}

void TForm1::Timer1Timer() {
    // With the 15-second interval, the minute shown can lag the clock by up to 15 seconds.
    const QDateTime agora = sessao().relogio.agora();
    paineis_[3]->setText(DataPorExtenso(agora.date()));
    paineis_[4]->setText(FormataDataHora(QStringLiteral("hh:nn"), agora));
}

bool TForm1::logado() const {
    // Must match the text ToolButton1Click sets; changing one label without the other breaks the
    // login state.
    return login_->text() == QLatin1String("Logoff [F1]");
}

void TForm1::DesabilitaTudo() {
    for (QAction* a : acoes_)
        a->setEnabled(false);
    for (QAction* b : botoes_)
        b->setEnabled(false);
    relatorios_->setEnabled(false);
    // The login button stays usable so a user can log in. closeEvent also allows leaving only
    // while it is enabled.
    login_->setEnabled(true);
}

// Visibility is not touched; entries hidden earlier stay hidden.
void TForm1::HabilitaTudo() {
    for (QAction* a : acoes_)
        a->setEnabled(true);
    for (QAction* b : botoes_)
        b->setEnabled(true);
    relatorios_->setEnabled(true);
}

void TForm1::abreItem(const QString& nome) {
    // A name with no recorded check defaults to zero and opens without one.
    const char v = verificacao_.value(nome, 0);
    if (v && !VerificaAcesso(nome, QStringLiteral("Form1"))) {
        sessao().dialogos->informacao(v == 'B' ? QStringLiteral("Você não tem acesso a este nível!")
                                               : QStringLiteral("Você não tem acesso a esta função!"));
        return;
    }
    if (nome == QLatin1String("Sobre1")) {
        TFrmSobre::instancia().exec();
        return;
    }
    // A name with no registered opener does nothing.
    if (auto abre = Janelas::abridor(nome))
        abre();
}

void TForm1::ToolButton1Click() {
    Sessao& s = sessao();
    Dialogos& d = *s.dialogos;
    // Checked on every click, for login and logoff alike.
    if (!Sql::existe(QStringLiteral("select id from usuarios where modulo=?"), {s.modulo})) {
        // Login goes on only if the opened editor leaves Cancelado false. With no "NovoUsuario"
        // opener, it stays true and the click ends.
        s.Cancelado = true;
        d.informacao(QStringLiteral("Não existem usuários cadastrados! Cadastre um usuário antes de fazer login."));
        if (auto novo = Janelas::abridor(QStringLiteral("NovoUsuario")))
            novo();
        if (s.Cancelado)
            return;
    }
    if (!logado()) {
        // A refused or cancelled password leaves everything as it was.
        if (TFrmSenha::instancia().executa()) {
            HabilitaTudo();
            paineis_[2]->setText(QStringLiteral("Usuário: ") + s.UsuarioLogado);
            login_->setText(QStringLiteral("Logoff [F1]"));
        }
        return;
    }
    // Logoff leaves panel 2 showing the last user name.
    if (d.pergunta(QStringLiteral("Fazer logoff do sistema?"))) {
        login_->setText(QStringLiteral("Login [F1]"));
        DesabilitaTudo();
    }
}

void TForm1::posicionaLogo() {
    const QString arquivo = sessao().PastaSistema + QStringLiteral("logo.jpg");
    QPixmap p;
    // A missing or unreadable logo file hides the label.
    if (!QFile::exists(arquivo) || !p.load(arquivo)) {
        logo_->hide();
        return;
    }
    QWidget* area = centralWidget();
    QSize tamanho = p.size();
    // Centred in the central area. A logo wider than the area is cut to the area's width at x 0: a
    // 1200-pixel logo in a 1000-pixel area would start at -100, but instead gets width 1000 at x
    // 0. The height is never cut.
    QPoint pos((area->width() - tamanho.width()) / 2, (area->height() - tamanho.height()) / 2);
    if (tamanho.width() > area->width()) {
        tamanho = QSize(area->width(), tamanho.height());
        pos.setX(0);
    }
    logo_->setPixmap(p);
    logo_->setGeometry(QRect(pos, tamanho));
    logo_->show();
}

void TForm1::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // Once closing has begun, the logo is no longer placed.
    if (!saindo_)
        posicionaLogo();
}

void TForm1::closeEvent(QCloseEvent* e) {
    // A close after the first confirmed one is accepted without asking again.
    if (saindo_) {
        e->accept();
        return;
    }
    Sessao& s = sessao();
    // While the login button is disabled, closing is refused without asking.
    if (!login_->isEnabled() || !s.dialogos->pergunta(QStringLiteral("Confirma a saída do sistema?"))) {
        e->ignore();
        return;
    }
    // Set before the backup and the disconnection, so resize events and further closes during them
    // skip their work.
    saindo_ = true;
    GravaAcesso(QStringLiteral("Abandonou o sistema."));
    if (s.config.BackupAutomatico) {
        try {
            Janelas::backupAutomatico();
        } catch (...) {
            // A failed automatic backup never keeps the program from closing.
        }
    }
    // Disconnects last, after the exit has been recorded and the backup has run.
    dm().desconecta();
    e->accept();
}
