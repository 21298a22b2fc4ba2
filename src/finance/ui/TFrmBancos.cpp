/*
 * Describes the banks list for JanelaLista (its query, search field, columns and deletion) and
 * opens TFrmCadBanco to edit a bank.
 */
#include "TFrmBancos.h"

#include "CadastroBanco.h"
#include "TFrmCadBanco.h"

#include <QCoreApplication>
#include <QPointer>

DescricaoLista TFrmBancos::descricao() {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmBancos");
    d.titulo = QStringLiteral("Bancos");
    d.tabela = QStringLiteral("bancos");
    d.rotulo = QStringLiteral("banco");
    d.sql = QStringLiteral("select id, codigo, descricao from bancos order by codigo");
    d.campoBusca = QStringLiteral("codigo");
    d.colunas = {{QStringLiteral("codigo"), QStringLiteral("Código"), 80, false},
                 {QStringLiteral("descricao"), QStringLiteral("Descrição"), 360, false}};
    d.exclusao = &CadastroBanco::exclui;
    return d;
}

TFrmBancos::TFrmBancos(QWidget* parent) : JanelaLista(descricao(), parent) {
    resize(620, 420);
}

TFrmBancos& TFrmBancos::instancia() {
    // One window per run: the QPointer clears itself if the window is destroyed, so the next call
    // builds a new one, and the application's aboutToQuit deletes it.
    static QPointer<TFrmBancos> janela;
    if (!janela) {
        janela = new TFrmBancos;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

JanelaCadastro* TFrmBancos::criaEdicao() {
    return new TFrmCadBanco(this);
}
