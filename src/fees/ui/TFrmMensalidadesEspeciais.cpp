/*
 * Lists the special fees of associates through the generic list window. A description built for
 * each window names the table, the list query and the deletion routine from MensalidadesEspeciais,
 * the search column and the columns, and JanelaLista does the rest. The program keeps one such
 * window, made on first request. MensalidadesEspeciais fills each new record in its edit form
 * before the user types.
 */
#include "TFrmMensalidadesEspeciais.h"

#include "MensalidadesEspeciais.h"
#include "ModeloLista.h"
#include "Registro.h"
#include "TFrmCadMensalidadesEspeciais.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

DescricaoLista descricaoEspeciais() {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmMensalidadesEspeciais");
    d.titulo = QStringLiteral("Mensalidades especiais");
    d.tabela = QStringLiteral("mensalidades_especiais");
    d.rotulo = QStringLiteral("mensalidade especial");
    d.sql = MensalidadesEspeciais::consultaLista();
    d.campoBusca = QStringLiteral("associado");
    d.colunas = {{QStringLiteral("inicio"), QStringLiteral("Início"), -1, false},
                 {QStringLiteral("fim"), QStringLiteral("Fim"), -1, false},
                 {QStringLiteral("associado"), QStringLiteral("Associado"), 260, false},
                 {QStringLiteral("descricao"), QStringLiteral("Descrição"), 300, false},
                 {QStringLiteral("valor"), QStringLiteral("Valor"), -1, true}};
    d.exclusao = &MensalidadesEspeciais::exclui;
    return d;
}

} // namespace

TFrmMensalidadesEspeciais::TFrmMensalidadesEspeciais(QWidget* parent) : JanelaLista(descricaoEspeciais(), parent) {
    resize(860, 480);
}

TFrmMensalidadesEspeciais& TFrmMensalidadesEspeciais::instancia() {
    // QPointer turns null if the window is destroyed, so the next call builds a fresh one and
    // connects it again.
    static QPointer<TFrmMensalidadesEspeciais> janela;
    if (!janela) {
        janela = new TFrmMensalidadesEspeciais;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

JanelaCadastro* TFrmMensalidadesEspeciais::criaEdicao() {
    auto* c = new TFrmCadMensalidadesEspeciais(this);
    c->aoNovo = [](Registro& r) { MensalidadesEspeciais::preparaNova(r); };
    return c;
}

