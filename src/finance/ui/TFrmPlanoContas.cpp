/*
 * Shows the chart of accounts as a tree, with a toolbar for Novo, Alterar, Excluir and Sair.
 * Carregar rebuilds the whole tree from PlanoContas::arvore on each call. Each operation checks
 * access, then hands off to PlanoContas or to the TFrmCadPlanoContas editor, which is created on
 * first use. After a change the tree reloads and selects the saved text. A node's code is read
 * back from its displayed text, so that text is the only link between a node and its record.
 */
#include "TFrmPlanoContas.h"

#include "Acesso.h"
#include "Auditoria.h"
#include "Dialogos.h"
#include "Erro.h"
#include "GanchosTelas.h"
#include "PlanoContas.h"
#include "Sessao.h"
#include "TFrmCadPlanoContas.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QPointer>
#include <QShowEvent>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

TFrmPlanoContas::TFrmPlanoContas(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmPlanoContas"));
    setWindowTitle(QStringLiteral("Plano de contas"));
    auto* l = new QVBoxLayout(this);
    barra_ = new QToolBar(this);
    barra_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Gives the action and its tool button widget the same object name. That name is also the
    // control string verifica passes to VerificaAcesso.
    const auto botao = [this](const QString& legenda, const QString& nome, Qt::Key tecla, QStyle::StandardPixmap icone,
                              void (TFrmPlanoContas::*acao)()) {
        QAction* a = barra_->addAction(style()->standardIcon(icone), legenda);
        a->setObjectName(nome);
        a->setShortcut(tecla);
        // WindowShortcut lets F1–F3 work anywhere in the dialog, including while the tree has
        // focus.
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, acao);
        if (QWidget* w = barra_->widgetForAction(a))
            w->setObjectName(nome);
    };
    botao(QStringLiteral("Novo [F1]"), QStringLiteral("ToolButton1"), Qt::Key_F1, QStyle::SP_FileIcon, &TFrmPlanoContas::Novo);
    botao(QStringLiteral("Alterar [F2]"), QStringLiteral("ToolButton2"), Qt::Key_F2, QStyle::SP_FileDialogDetailedView,
          &TFrmPlanoContas::Alterar);
    botao(QStringLiteral("Excluir [F3]"), QStringLiteral("ToolButton3"), Qt::Key_F3, QStyle::SP_TrashIcon,
          &TFrmPlanoContas::Excluir);
    QAction* sair = barra_->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Sair [ESC]"));
    sair->setObjectName(QStringLiteral("ToolButton4"));
    connect(sair, &QAction::triggered, this, &QDialog::reject);
    l->addWidget(barra_);
    arvore_ = new QTreeWidget(this);
    arvore_->setObjectName(QStringLiteral("TreeView1"));
    arvore_->setHeaderHidden(true);
    arvore_->setColumnCount(1);
    // A double click on any item, the root included, reaches Alterar, which ignores the root.
    connect(arvore_, &QTreeWidget::itemDoubleClicked, this, [this] { Alterar(); });
    l->addWidget(arvore_, 1);
    resize(560, 520);
}

TFrmPlanoContas& TFrmPlanoContas::instancia() {
    static QPointer<TFrmPlanoContas> janela;
    if (!janela) {
        janela = new TFrmPlanoContas;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

TFrmCadPlanoContas* TFrmPlanoContas::cadastro() {
    if (!cadastro_)
        cadastro_ = new TFrmCadPlanoContas(this);
    return cadastro_;
}

void TFrmPlanoContas::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only shows requested by the program reload the tree; window-system restores keep it.
    if (!e->spontaneous())
        Carregar();
}

QString TFrmPlanoContas::codigo(const QTreeWidgetItem* no) {
    // The root and a null node give an empty code, and text without " - " is taken whole. For
    // example "1.01 - Caixa" gives "1.01".
    if (!no || !no->parent())
        return {};
    const QString texto = no->text(0);
    const int i = texto.indexOf(QStringLiteral(" - "));
    return i < 0 ? texto : texto.left(i);
}

void TFrmPlanoContas::Carregar(const QString& texto) {
    // clear deletes the old items, raiz_ among them, so raiz_ is set again right away. The root
    // exists even when reading the chart fails.
    arvore_->clear();
    raiz_ = new QTreeWidgetItem(arvore_, {QStringLiteral("Plano de contas")});
    QTreeWidgetItem* escolhido = raiz_;
    try {
        const QList<ItemPlano> itens = PlanoContas::arvore();
        QList<QTreeWidgetItem*> nos;
        for (const ItemPlano& i : itens) {
            // pai is an index into the nodes already created, so every parent must come before its
            // children in the list. A negative pai hangs the item under the root.
            auto* no = new QTreeWidgetItem(i.pai < 0 ? raiz_ : nos.at(i.pai), {i.texto()});
            nos << no;
            // Matching is on the full text. When several nodes have the same text, the last one
            // wins.
            if (i.texto() == texto)
                escolhido = no;
        }
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmPlanoContas"), QStringLiteral("ErroBanco"), e.texto()});
    }
    arvore_->expandAll();
    arvore_->setCurrentItem(escolhido);
}

bool TFrmPlanoContas::verifica(const QString& controle) {
    if (VerificaAcesso(controle, objectName()))
        return true;
    sessao().dialogos->informacao(QStringLiteral("Você não tem acesso a esta função!"));
    return false;
}

void TFrmPlanoContas::Novo() {
    if (!verifica(QStringLiteral("ToolButton1")))
        return;
    QTreeWidgetItem* no = arvore_->currentItem();
    // With an empty chart the proposal is for a top-level code whatever is selected. Otherwise the
    // selected node's code becomes the parent, which is empty for the root or when nothing is
    // selected.
    const QString pai = raiz_->childCount() == 0 ? QString() : codigo(no);
    const auto proposta = PlanoContas::proposta(pai);
    // An empty result means no code could be proposed, and the editor is not opened.
    if (!proposta)
        return;
    if (cadastro()->novo(*proposta))
        Carregar(cadastro()->textoGravado());
}

void TFrmPlanoContas::Alterar() {
    QTreeWidgetItem* no = arvore_->currentItem();
    // Checked before access, so an empty chart or a root selection returns without a refusal
    // message.
    if (raiz_->childCount() == 0 || !no || no == raiz_)
        return;
    if (!verifica(QStringLiteral("ToolButton2")))
        return;
    if (cadastro()->altera(codigo(no)))
        Carregar(cadastro()->textoGravado());
}

void TFrmPlanoContas::Excluir() {
    QTreeWidgetItem* no = arvore_->currentItem();
    if (raiz_->childCount() == 0 || !no || no == raiz_)
        return;
    if (!verifica(QStringLiteral("ToolButton3")))
        return;
    // exclui decides whether the code may go and asks for the password through the callback.
    // Reloading with no text selects the root.
    if (PlanoContas::exclui(codigo(no), [] { return ConfirmaSenha(); }))
        Carregar();
}
