/*
 * Lists the nature-of-operation types for service orders using a fixed DescricaoLista, whose query
 * is ordered by description. Changes go through TFrmCadTipoNatureza, and deletion supplies its own
 * confirmation question and audit text.
 */
#include "TFrmTipoNatureza.h"

#include "ModeloLista.h"
#include "TFrmCadTipoNatureza.h"

#include <QCoreApplication>
#include <QPointer>

DescricaoLista TFrmTipoNatureza::descricao() {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmTipoNatureza");
    d.titulo = QStringLiteral("Tipos de natureza de operação para ordens de serviço");
    d.tabela = QStringLiteral("tipo_natureza");
    d.rotulo = QStringLiteral("tipo de natureza");
    d.sql = QStringLiteral("select id, descricao, cfop, digito from tipo_natureza order by descricao");
    d.colunas = {{QStringLiteral("descricao"), QStringLiteral("Descrição"), 320, false},
                 {QStringLiteral("cfop"), QStringLiteral("CFOP"), 80, false},
                 {QStringLiteral("digito"), QStringLiteral("DV"), 40, false}};
    return d;
}

TFrmTipoNatureza::TFrmTipoNatureza(QWidget* parent) : JanelaLista(descricao(), parent) {
    setObjectName(QStringLiteral("FrmTipoNatureza"));
}

// Same single-instance pattern as the other list windows: the QPointer is null after deletion, so
// a new window is built.
TFrmTipoNatureza& TFrmTipoNatureza::instancia() {
    static QPointer<TFrmTipoNatureza> janela;
    if (!janela) {
        janela = new TFrmTipoNatureza;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

JanelaCadastro* TFrmTipoNatureza::criaEdicao() {
    return new TFrmCadTipoNatureza(this);
}

// Every row gets the same question, so the row is ignored.
QString TFrmTipoNatureza::perguntaExclusao(int) const {
    return QStringLiteral("Confirma a exclusão do tipo de natureza selecionado?");
}

// The audit text quotes the row's description as the model holds it.
QString TFrmTipoNatureza::auditoriaExclusao(int linha) const {
    return QStringLiteral("Excluiu tipo de natureza para ordem de serviços \"")
           + modelo()->valor(linha, QStringLiteral("descricao")).toString() + QLatin1Char('"');
}
