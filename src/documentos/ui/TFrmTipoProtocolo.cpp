/*
 * Lists protocol types through JanelaLista, using a fixed query ordered by description. It plugs
 * in the TFrmCadTipoProtocolo editor, which is set up by TiposProtocolo::preparaNovo for new
 * records. Other windows can register a type on the spot through NovoTipo.
 */
#include "TFrmTipoProtocolo.h"

#include "Registro.h"
#include "TFrmCadTipoProtocolo.h"
#include "TiposProtocolo.h"

#include <QCoreApplication>
#include <QPointer>

// Static, because the constructor passes its result to the JanelaLista base before the object
// exists.
DescricaoLista TFrmTipoProtocolo::descricao() {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmTipoProtocolo");
    d.titulo = QStringLiteral("Tipos de protocolo");
    d.tabela = QStringLiteral("tipo_protocolo");
    d.rotulo = QStringLiteral("tipo de protocolo");
    d.sql = QStringLiteral("select * from tipo_protocolo order by descricao");
    d.colunas = {{QStringLiteral("descricao"), QStringLiteral("Descrição"), 400, false}};
    d.menuRelatorios = QStringLiteral("MenuTipoProtocolo");
    d.exclusao = &TiposProtocolo::exclui;
    return d;
}

TFrmTipoProtocolo::TFrmTipoProtocolo(QWidget* parent) : JanelaLista(descricao(), parent) {
    setObjectName(QStringLiteral("FrmTipoProtocolo"));
    resize(560, 440);
}

TFrmTipoProtocolo& TFrmTipoProtocolo::instancia() {
    static QPointer<TFrmTipoProtocolo> janela;
    if (!janela) {
        janela = new TFrmTipoProtocolo;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

JanelaCadastro* TFrmTipoProtocolo::criaEdicao() {
    auto* c = new TFrmCadTipoProtocolo(this);
    c->aoNovo = &TiposProtocolo::preparaNovo;
    return c;
}

TFrmCadTipoProtocolo* TFrmTipoProtocolo::cadastro() {
    return static_cast<TFrmCadTipoProtocolo*>(edicao());
}

// Returns 0 if the "ToolButton1" check fails or the editor's novo returns false; otherwise it
// returns the id of the record the editor holds.
qint64 TFrmTipoProtocolo::NovoTipo() {
    if (!verifica(QStringLiteral("ToolButton1")))
        return 0;
    TFrmCadTipoProtocolo* c = cadastro();
    return c->novo() ? c->registro().id() : 0;
}
