/*
 * Describes the item list for JanelaLista: the query, the columns and the delete routine come from
 * Itens. It keeps one shared window and opens TFrmCadItem as its editor. cadastraNovo lets other
 * windows register an item without opening the list.
 */
#include "TFrmItens.h"

#include "Acesso.h"
#include "Dialogos.h"
#include "Itens.h"
#include "Registro.h"
#include "Sessao.h"
#include "TFrmCadItem.h"

#include <QCoreApplication>
#include <QPointer>

DescricaoLista TFrmItens::descricao() {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmItens");
    d.titulo = QStringLiteral("Itens");
    d.tabela = QStringLiteral("itens");
    d.rotulo = QStringLiteral("item");
    d.sql = Itens::consultaLista();
    d.menuRelatorios = QStringLiteral("MenuItens");
    d.colunas = {{QStringLiteral("ccodigo"), QStringLiteral("Código"), 70, false},
                 {QStringLiteral("descricao"), QStringLiteral("Descrição"), 300, false},
                 {QStringLiteral("codigobarras"), QStringLiteral("Código de barras"), 130, false},
                 {QStringLiteral("tipo"), QStringLiteral("Tipo"), 80, false},
                 {QStringLiteral("grupo"), QStringLiteral("Grupo"), 200, false}};
    d.exclusao = &Itens::exclui;
    return d;
}

TFrmItens::TFrmItens(QWidget* parent) : JanelaLista(descricao(), parent) {
    setObjectName(QStringLiteral("FrmItens"));
    resize(820, 480);
}

TFrmItens& TFrmItens::instancia() {
    // The QPointer turns null once the window is deleted, so the next call builds a fresh one. An
    // existing window is deleted with deleteLater when the application quits.
    static QPointer<TFrmItens> janela;
    if (!janela) {
        janela = new TFrmItens;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

JanelaCadastro* TFrmItens::criaEdicao() {
    return new TFrmCadItem(this);
}

TFrmCadItem* TFrmItens::cadastro() {
    return static_cast<TFrmCadItem*>(edicao());
}

std::optional<qint64> TFrmItens::cadastraNovo(QWidget* pai) {
    // Cancelado is set to true before the access check. A result is returned only if, after
    // novo(), gravou() is true and Cancelado is false.
    sessao().Cancelado = true;
    if (!VerificaAcesso(QStringLiteral("ToolButton1"), QStringLiteral("FrmItens"), 0)) {
        sessao().dialogos->informacao(QStringLiteral("Você não tem acesso a esta função!"));
        return std::nullopt;
    }
    // The editor is a local object. Its results are read right after novo() returns, while it
    // still exists.
    TFrmCadItem cad(pai);
    // The engine's editors say through gravou() whether "Confirma" saved the row.
    cad.novo();
    if (!cad.gravou() || sessao().Cancelado)
        return std::nullopt;
    return cad.registro().id();
}
