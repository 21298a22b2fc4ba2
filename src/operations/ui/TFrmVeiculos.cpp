/*
 * Vehicle list window, built the same way as the carrier list. descricao() gives JanelaLista the
 * table, list query, plate search and columns. instancia() keeps one shared window, and
 * criaEdicao() makes the TFrmCadVeiculo form that cadastro() returns cast back.
 */
#include "TFrmVeiculos.h"

#include "TFrmCadVeiculo.h"
#include "Veiculos.h"

#include <QCoreApplication>
#include <QPointer>

DescricaoLista TFrmVeiculos::descricao() {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmVeiculos");
    d.titulo = QStringLiteral("Veículos");
    d.tabela = QStringLiteral("veiculos");
    d.rotulo = QStringLiteral("veículo");
    d.sql = Veiculos::consultaLista();
    // Typing in the list searches by plate, not by name.
    d.campoBusca = QStringLiteral("placa");
    d.menuRelatorios = QStringLiteral("MenuVeiculos");
    d.colunas = {{QStringLiteral("ccodigo"), QStringLiteral("Código"), 70, false},
                 {QStringLiteral("placa"), QStringLiteral("Placa"), 90, false},
                 {QStringLiteral("uf"), QStringLiteral("UF"), 40, false},
                 {QStringLiteral("marca"), QStringLiteral("Marca / modelo"), 300, false}};
    d.exclusao = &Veiculos::exclui;
    return d;
}

TFrmVeiculos::TFrmVeiculos(QWidget* parent) : JanelaLista(descricao(), parent) {
    setObjectName(QStringLiteral("FrmVeiculos"));
    resize(640, 440);
}

TFrmVeiculos& TFrmVeiculos::instancia() {
    // Null after the window is destroyed, so the next call recreates it.
    static QPointer<TFrmVeiculos> janela;
    if (!janela) {
        janela = new TFrmVeiculos;
        // Parentless, so it is deleted at quit with deleteLater.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

JanelaCadastro* TFrmVeiculos::criaEdicao() {
    return new TFrmCadVeiculo(this);
}

TFrmCadVeiculo* TFrmVeiculos::cadastro() {
    // Relies on edicao() returning the form criaEdicao() created.
    return static_cast<TFrmCadVeiculo*>(edicao());
}
