/*
 * Carrier list window. descricao() fills the DescricaoLista that JanelaLista's constructor takes:
 * the table, list query, search field, report menu, columns and the delete function. instancia()
 * keeps one shared window for the whole application. criaEdicao() supplies the edit form, which
 * cadastro() hands back cast to its concrete type.
 */
#include "TFrmTransportadoras.h"

#include "TFrmCadTransportadora.h"
#include "Transportadoras.h"

#include <QCoreApplication>
#include <QPointer>

DescricaoLista TFrmTransportadoras::descricao() {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmTransportadoras");
    d.titulo = QStringLiteral("Transportadoras");
    d.tabela = QStringLiteral("transportadoras");
    d.rotulo = QStringLiteral("transportadora");
    // The list's rows come from the query Transportadoras builds; the column names below must
    // match fields that query returns.
    d.sql = Transportadoras::consultaLista();
    d.campoBusca = QStringLiteral("nome");
    d.menuRelatorios = QStringLiteral("MenuTransportadoras");
    d.colunas = {{QStringLiteral("ccodigo"), QStringLiteral("Código"), 70, false},
                 {QStringLiteral("nome"), QStringLiteral("Nome"), 260, false},
                 {QStringLiteral("cpfcnpj"), QStringLiteral("CPF / CNPJ"), 140, false},
                 {QStringLiteral("cidade"), QStringLiteral("Cidade"), 160, false},
                 {QStringLiteral("telefone"), QStringLiteral("Telefone"), 120, false}};
    // A plain function pointer: JanelaLista calls it to delete the chosen row, so the list itself
    // holds no deletion logic.
    d.exclusao = &Transportadoras::exclui;
    return d;
}

TFrmTransportadoras::TFrmTransportadoras(QWidget* parent) : JanelaLista(descricao(), parent) {
    setObjectName(QStringLiteral("FrmTransportadoras"));
    resize(820, 460);
}

TFrmTransportadoras& TFrmTransportadoras::instancia() {
    // QPointer turns null once the window is destroyed, so a later call builds a fresh one instead
    // of returning a dangling reference.
    static QPointer<TFrmTransportadoras> janela;
    if (!janela) {
        janela = new TFrmTransportadoras;
        // The window has no parent, so it is deleted when the application is about to quit, while
        // the event loop still runs.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

JanelaCadastro* TFrmTransportadoras::criaEdicao() {
    return new TFrmCadTransportadora(this);
}

TFrmCadTransportadora* TFrmTransportadoras::cadastro() {
    // The cast assumes edicao() returns the form made by criaEdicao() above; no check is made.
    return static_cast<TFrmCadTransportadora*>(edicao());
}
