/*
 * Describes the service-type list for JanelaLista, using the query and the delete routine from
 * TiposServico. It keeps one shared instance of the window and opens TFrmCadTipoServico as its
 * editor. cadastro() returns that editor.
 */
#include "TFrmTiposServico.h"

#include "TFrmCadTipoServico.h"
#include "TiposServico.h"

#include <QCoreApplication>
#include <QPointer>

DescricaoLista TFrmTiposServico::descricao() {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmTiposServico");
    d.titulo = QStringLiteral("Tipos de serviço");
    d.tabela = QStringLiteral("tipo_servico");
    d.rotulo = QStringLiteral("tipo de serviço");
    d.sql = TiposServico::consultaLista();
    d.menuRelatorios = QStringLiteral("MenuTipoServico");
    d.colunas = {{QStringLiteral("ccodigo"), QStringLiteral("Código"), 70, false},
                 {QStringLiteral("descricao"), QStringLiteral("Descrição"), 280, false},
                 {QStringLiteral("valorassociado"), QStringLiteral("Val. associado"), 110, true},
                 {QStringLiteral("valornaoassociado"), QStringLiteral("Val. não associado"), 120, true},
                 {QStringLiteral("valorcusto"), QStringLiteral("Val. custo"), 100, true}};
    d.exclusao = &TiposServico::exclui;
    return d;
}

TFrmTiposServico::TFrmTiposServico(QWidget* parent) : JanelaLista(descricao(), parent) {
    setObjectName(QStringLiteral("FrmTiposServico"));
    resize(760, 460);
}

TFrmTiposServico& TFrmTiposServico::instancia() {
    // The QPointer turns null once the window is deleted, so the next call builds a fresh one. An
    // existing window is deleted with deleteLater when the application quits.
    static QPointer<TFrmTiposServico> janela;
    if (!janela) {
        janela = new TFrmTiposServico;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

JanelaCadastro* TFrmTiposServico::criaEdicao() {
    // The editor is parented to the list, so it is deleted along with the list.
    return new TFrmCadTipoServico(this);
}

TFrmCadTipoServico* TFrmTiposServico::cadastro() {
    // The cast relies on edicao() returning the editor that criaEdicao built.
    return static_cast<TFrmCadTipoServico*>(edicao());
}
