/*
 * Lists transit guides. descricao supplies the table, the query from GuiasTransito::consultaLista,
 * the columns, the search column "origem" and deletion through GuiasTransito::exclui. instancia
 * keeps one window alive, and the editor made by criaEdicao is reached through cadastro.
 */
#include "TFrmGTA.h"

#include "GuiasTransito.h"
#include "Sessao.h"
#include "TFrmCadGTA.h"

#include <QCoreApplication>
#include <QPointer>

DescricaoLista TFrmGTA::descricao() {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmGTA");
    d.titulo = QStringLiteral("GTA");
    d.tabela = QStringLiteral("gta");
    d.rotulo = QStringLiteral("GTA");
    d.sql = GuiasTransito::consultaLista();
    d.colunas = {{QStringLiteral("datahora"), QStringLiteral("Data/Hora"), 90, false},
                 {QStringLiteral("codigos"), QStringLiteral("GTAs"), 150, false},
                 {QStringLiteral("origem"), QStringLiteral("Origem"), 260, false},
                 {QStringLiteral("destino"), QStringLiteral("Destino"), 200, false},
                 {QStringLiteral("requerente"), QStringLiteral("Requerente"), 200, false}};
    d.campoBusca = QStringLiteral("origem");
    d.menuRelatorios = QStringLiteral("MenuGTA");
    // Negative ids are clamped, so the published context is never below 0.
    d.publicaContexto = [](qint64 id) { sessao().contexto.IdGTAAtual = std::max<qint64>(id, 0); };
    d.exclusao = &GuiasTransito::exclui;
    return d;
}

TFrmGTA::TFrmGTA(QWidget* parent) : JanelaLista(descricao(), parent) {
    setObjectName(QStringLiteral("FrmGTA"));
    resize(900, 520);
}

TFrmGTA& TFrmGTA::instancia() {
    // QPointer turns null once the window is destroyed, so the next call builds a new one.
    // aboutToQuit schedules deletion when the application ends.
    static QPointer<TFrmGTA> janela;
    if (!janela) {
        janela = new TFrmGTA;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

JanelaCadastro* TFrmGTA::criaEdicao() {
    return new TFrmCadGTA(this);
}

TFrmCadGTA* TFrmGTA::cadastro() {
    // The cast relies on edicao() returning the object built by criaEdicao.
    return static_cast<TFrmCadGTA*>(edicao());
}
