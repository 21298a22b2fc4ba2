/*
 * Runs the modal report designer over one row of the relatorios table, held open through a
 * Registro that stays in edit mode for the whole life of the dialog. The title, menu, sub-menu and
 * header flag on the first tab are written by gravaCabecalho whenever that tab is left and on
 * Confirma. The other two tabs come from the criaFonteDados hook and from AbaCriacao. Every tab
 * change passes through trocouAba, which can refuse it and uses trocando_ to ignore the
 * currentChanged signals it causes itself. DestinoRelatorio::designerAberto is raised while the
 * dialog lives and lowered in Confirma, reject and the destructor.
 */
#include "TFrmCadRelatorio.h"

#include "AbaCriacao.h"
#include "AbaFonteDados.h"
#include "Auditoria.h"
#include "CatalogoRelatorios.h"
#include "DestinoRelatorio.h"
#include "Dialogos.h"
#include "Erro.h"
#include "MenusRelatorios.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmListaRelatorios.h"
#include "TFrmMasterDetail.h"
#include "TFrmSQL.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Indexes into abas_, in the order the constructor adds the tabs. Anterior and Proximo keep the
// current tab within AbaRelatorio..AbaCriacaoIdx.
enum Aba { AbaRelatorio = 0, AbaFonte = 1, AbaCriacaoIdx = 2 };

Dialogos& dialogos() {
    return *sessao().dialogos;
}

// The menus a report is usually placed in; any other name may be typed.
const QStringList kMenus{QStringLiteral("MenuPrincipal"), QStringLiteral("MenuOrdemServico"), QStringLiteral("MenuCaixa"),
                         QStringLiteral("MenuMensalidade"), QStringLiteral("MenuFornecedores"), QStringLiteral("MenuItens"),
                         QStringLiteral("MenuContas")};

} // namespace

TFrmCadRelatorio::TFrmCadRelatorio(qint64 idRelatorio, QWidget* pai)
    : QDialog(pai), id_(idRelatorio), registro_(new Registro(QStringLiteral("relatorios"), this)) {
    setObjectName(QStringLiteral("FrmCadRelatorio"));
    setModal(true);
    resize(980, 700);

    abas_ = new QTabWidget(this);
    auto* pagina = new QWidget;
    auto* form = new QFormLayout(pagina);
    titulo_ = new QLineEdit;
    titulo_->setObjectName(QStringLiteral("titulo"));
    titulo_->setMaxLength(100);
    // A title becomes part of menu paths: no "/".
    titulo_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^/]*")), titulo_));
    menu_ = new QComboBox;
    menu_->setObjectName(QStringLiteral("menu"));
    // Editable, so the listed menus are only suggestions. Typed text of up to 50 characters is
    // stored, trimmed when written.
    menu_->setEditable(true);
    menu_->addItems(kMenus);
    menu_->lineEdit()->setMaxLength(50);
    submenu_ = new QComboBox;
    submenu_->setObjectName(QStringLiteral("submenu"));
    submenu_->setEditable(true);
    // Starts with an empty list; encheSubmenus refills it each time the combo gains focus.
    submenu_->lineEdit()->setMaxLength(50);
    cabecalho_ = new QCheckBox(QStringLiteral("Exibir cabeçalho e rodapé"));
    form->addRow(QStringLiteral("Título:"), titulo_);
    form->addRow(QStringLiteral("Menu:"), menu_);
    form->addRow(QStringLiteral("Sub-menu:"), submenu_);
    form->addRow(QString(), cabecalho_);
    abas_->addTab(pagina, QStringLiteral("Relatório"));

    // Without the hook the tab is a placeholder label, and podeSairDaFonte then finds no
    // AbaFonteDados and lets every change through.
    QWidget* fonte = criaFonteDados ? criaFonteDados(id_, nullptr) : nullptr;
    abas_->addTab(fonte ? fonte : new QLabel(QStringLiteral("…")), QStringLiteral("Fonte de dados"));
    criacao_ = new AbaCriacao(id_);
    // AbaCriacao calls through this wrapper. It returns false when the static hook is unset;
    // otherwise it forwards with this report's id and the dialog as parent.
    criacao_->editaConsulta = [this](qint64 idObjeto, int propriedade) {
        return editaConsulta && editaConsulta(id_, idObjeto, propriedade, this);
    };
    abas_->addTab(criacao_, QStringLiteral("Criação"));

    auto* botoes = new QHBoxLayout;
    // Each button is kept from becoming the dialog's default, so pressing Enter in a field presses
    // none of them.
    const auto botao = [&](const QString& texto, void (TFrmCadRelatorio::*f)()) {
        auto* b = new QPushButton(texto);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, f);
        botoes->addWidget(b);
        return b;
    };
    botao(QStringLiteral("Anterior"), &TFrmCadRelatorio::Anterior);
    botao(QStringLiteral("Próximo"), &TFrmCadRelatorio::Proximo);
    botoes->addStretch();
    botao(QStringLiteral("Confirma"), &TFrmCadRelatorio::Confirma);
    // Cancela goes through the overridden reject, as do Esc and the window's close button.
    botao(QStringLiteral("Cancela"), &TFrmCadRelatorio::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(abas_, 1);
    layout->addLayout(botoes);

    // The row is opened and put in edit mode before the fields are filled from it. gravaCabecalho
    // relies on that state and re-enters it only if it was lost.
    registro_->abrePorId(id_);
    registro_->edita();
    titulo_->setText(registro_->texto(QStringLiteral("titulo")));
    menu_->setCurrentText(registro_->texto(QStringLiteral("menu")));
    submenu_->setCurrentText(registro_->texto(QStringLiteral("submenu")));
    // Any casing of "True" checks the box; any other stored value leaves it clear.
    cabecalho_->setChecked(registro_->texto(QStringLiteral("cabecalho")).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
    atualizaTitulo();

    connect(titulo_, &QLineEdit::textChanged, this, &TFrmCadRelatorio::atualizaTitulo);
    // Trimming when the edit is finished also retitles the window, through textChanged.
    connect(titulo_, &QLineEdit::editingFinished, this, [this] { titulo_->setText(titulo_->text().trimmed()); });
    connect(abas_, &QTabWidget::currentChanged, this, &TFrmCadRelatorio::trocouAba);
    // Both the combo and its line edit are filtered, since focus may land on either one.
    submenu_->installEventFilter(this);
    submenu_->lineEdit()->installEventFilter(this);
    installEventFilter(this);
    // Every child that exists at this point gets the filter too, so key releases inside these
    // widgets reach eventFilter and then criacao_.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    abas_->setCurrentIndex(AbaRelatorio);
    titulo_->setFocus();
    // Raised here and again in showEvent; lowered in the destructor, Confirma and reject.
    DestinoRelatorio::designerAberto = true;
    // The report is marked as titled while the designer is open; reject sets the mark again from
    // the title field.
    CatalogoRelatorios::marcaSemTitulo(id_, false);
}

TFrmCadRelatorio::~TFrmCadRelatorio() {
    DestinoRelatorio::designerAberto = false;
}

// Sets the three static hooks, so it must run before the catalogue opens the designer. Property 35
// goes to TFrmSQL and any other property goes to TFrmMasterDetail.
void TFrmCadRelatorio::instala() {
    criaFonteDados = [](qint64 id, QWidget* pai) -> QWidget* { return new AbaFonteDados(id, pai); };
    editaConsulta = [](qint64 idRelatorio, qint64 idObjeto, int propriedade, QWidget* pai) {
        return propriedade == 35 ? TFrmSQL::edita(idRelatorio, idObjeto, propriedade, pai)
                                 : TFrmMasterDetail::edita(idRelatorio, idObjeto, propriedade, pai);
    };
    TFrmListaRelatorios::abreDesignador = [](qint64 id) {
        // A dialog on the stack, parented to the active window. exec blocks until the dialog
        // closes, and the destructor then lowers designerAberto.
        TFrmCadRelatorio f(id, QApplication::activeWindow());
        f.exec();
    };
}

void TFrmCadRelatorio::showEvent(QShowEvent* e) {
    DestinoRelatorio::designerAberto = true;
    QDialog::showEvent(e);
}

void TFrmCadRelatorio::atualizaTitulo() {
    setWindowTitle(QStringLiteral("Relatório: ") + titulo_->text());
}

// Lists the distinct sub-menus already stored: those under the typed menu when one is typed,
// otherwise all of them. The typed sub-menu is put back after the list is replaced, with signals
// blocked so the refill does not count as an edit. For example, a typed "Vendas" is kept even if
// no stored report uses it.
void TFrmCadRelatorio::encheSubmenus() {
    const QString atual = submenu_->currentText();
    const QString menu = menu_->currentText().trimmed();
    QSqlQuery q = menu.isEmpty() ? Sql::executa(QStringLiteral("select submenu from relatorios group by submenu order by submenu"))
                                 : Sql::executa(QStringLiteral("select submenu from relatorios where menu = ? group by submenu "
                                                               "order by submenu"),
                                                {menu});
    QStringList lista;
    while (q.next())
        lista << q.value(0).toString();
    submenu_->blockSignals(true);
    submenu_->clear();
    submenu_->addItems(lista);
    submenu_->setCurrentText(atual);
    submenu_->blockSignals(false);
}

// Trims all three fields and writes the trimmed title back, so "  Vendas " is both checked and
// stored as "Vendas". The duplicate check skips this report's own row and compares only within the
// session's module. volta shows the message and returns to the first tab with trocando_ set, so
// trocouAba does not run again.
bool TFrmCadRelatorio::gravaCabecalho() {
    const QString titulo = titulo_->text().trimmed(), menu = menu_->currentText().trimmed(),
                  submenu = submenu_->currentText().trimmed();
    titulo_->setText(titulo);
    const auto volta = [this](const QString& texto) {
        dialogos().informacao(texto);
        trocando_ = true;
        abas_->setCurrentIndex(AbaRelatorio);
        abaAtual_ = AbaRelatorio;
        trocando_ = false;
        titulo_->setFocus();
        return false;
    };
    if (titulo.isEmpty())
        return volta(QStringLiteral("Informe o título do relatório!"));
    if (Sql::existe(QStringLiteral("select id from relatorios where id <> ? and modulo = ? and titulo = ? and menu = ? "
                                   "and submenu = ?"),
                    {id_, sessao().modulo, titulo, menu, submenu}))
        return volta(QStringLiteral("Já existe um outro relatório com o mesmo título para o mesmo menu e submenu!"));
    if (registro_->estado() != Registro::Estado::Editando)
        registro_->edita();
    registro_->define(QStringLiteral("titulo"), titulo);
    registro_->define(QStringLiteral("menu"), menu);
    registro_->define(QStringLiteral("submenu"), submenu);
    registro_->define(QStringLiteral("cabecalho"), cabecalho_->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    // After the write, the row goes back into edit mode so a later tab change or Confirma can
    // write again. A failed write shows the error as a warning and returns false.
    try {
        registro_->grava();
        registro_->edita();
    } catch (const Erro& e) {
        dialogos().atencao(e.texto());
        return false;
    }
    return true;
}

bool TFrmCadRelatorio::podeSairDaFonte() {
    auto* fonte = qobject_cast<AbaFonteDados*>(abas_->widget(AbaFonte));
    return !fonte || fonte->podeSair();
}

// Runs after QTabWidget has already switched. Leaving the first tab writes the header. Leaving the
// second tab may be refused; the second tab is then shown again under trocando_, so that switch
// back is not handled here. abaAtual_ records the last tab that was accepted.
void TFrmCadRelatorio::trocouAba(int aba) {
    if (trocando_)
        return;
    if (abaAtual_ == AbaRelatorio && aba != AbaRelatorio && !gravaCabecalho())
        return;
    // The query text typed on "Fonte de dados" is saved, dropped or kept there before another tab shows.
    if (abaAtual_ == AbaFonte && aba != AbaFonte && !podeSairDaFonte()) {
        trocando_ = true;
        abas_->setCurrentIndex(AbaFonte);
        trocando_ = false;
        return;
    }
    abaAtual_ = aba;
    // AbaCriacao is told each time it is entered.
    if (aba == AbaCriacaoIdx)
        criacao_->entra();
}

// Checks the query page first, then writes the header. Only when both pass are access recorded,
// the main menu reloaded and the dialog accepted.
void TFrmCadRelatorio::Confirma() {
    if (abas_->currentIndex() == AbaFonte && !podeSairDaFonte())
        return;
    if (!gravaCabecalho())
        return;
    GravaAcesso(titulo_->text(), registro_, QStringLiteral("Relatorios"));
    RecarregaMenuPrincipal();
    DestinoRelatorio::designerAberto = false;
    accept();
}

void TFrmCadRelatorio::reject() {
    if (abas_->currentIndex() == AbaFonte && !podeSairDaFonte())
        return;
    // Records whether the title field is blank, through the same call the constructor made with
    // false.
    CatalogoRelatorios::marcaSemTitulo(id_, titulo_->text().trimmed().isEmpty());
    try {
        registro_->cancela();
    } catch (const Erro&) {
        // Nothing written is lost: only the header's unwritten changes go.
    }
    DestinoRelatorio::designerAberto = false;
    QDialog::reject();
}

void TFrmCadRelatorio::Anterior() {
    if (abas_->currentIndex() > AbaRelatorio)
        abas_->setCurrentIndex(abas_->currentIndex() - 1);
}

void TFrmCadRelatorio::Proximo() {
    if (abas_->currentIndex() < AbaCriacaoIdx)
        abas_->setCurrentIndex(abas_->currentIndex() + 1);
}

// Sub-menu suggestions are refreshed on every focus-in of the combo or its line edit. A key
// release that criacao_ handles returns true and stops there; everything else goes to the base
// filter.
bool TFrmCadRelatorio::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn && (o == submenu_ || o == submenu_->lineEdit()))
        encheSubmenus();
    // The layout's keys act on release and only on "Criação".
    if (e->type() == QEvent::KeyRelease && abas_->currentIndex() == AbaCriacaoIdx && !static_cast<QKeyEvent*>(e)->isAutoRepeat() &&
        criacao_->tecla(static_cast<QKeyEvent*>(e)))
        return true;
    return QDialog::eventFilter(o, e);
}
