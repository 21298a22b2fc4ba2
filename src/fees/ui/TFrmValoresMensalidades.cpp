/*
 * Lists the fee bands through the generic list window. descricaoFaixas supplies the table, the
 * list query and the deletion routine from FaixasMensalidade, the description as search column and
 * a reports menu, and JanelaLista shows and edits the bands. One window serves the program: it is
 * made on first request and deleted when the application is about to quit. Its edit form gets each
 * new band's starting values from FaixasMensalidade.
 */
#include "TFrmValoresMensalidades.h"

#include "FaixasMensalidade.h"
#include "ModeloLista.h"
#include "Registro.h"
#include "TFrmCadValorMensalidade.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

DescricaoLista descricaoFaixas() {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmValoresMensalidades");
    d.titulo = QStringLiteral("Valores de mensalidades");
    d.tabela = QStringLiteral("valor_mensalidade");
    d.rotulo = QStringLiteral("tipo de valor de mensalidade");
    d.sql = FaixasMensalidade::consultaLista();
    d.campoBusca = QStringLiteral("descricao");
    d.menuRelatorios = QStringLiteral("MenuValoresMensalidade");
    // Of these columns only the amount and the fine carry the last flag; the daily interest does
    // not.
    d.colunas = {{QStringLiteral("descricao"), QStringLiteral("Descrição"), 240, false},
                 {QStringLiteral("areamin"), QStringLiteral("Área mín. (ha)"), -1, false},
                 {QStringLiteral("areamax"), QStringLiteral("Área máx. (ha)"), -1, false},
                 {QStringLiteral("colaboradoresmin"), QStringLiteral("Mín. colaboradores"), -1, false},
                 {QStringLiteral("colaboradoresmax"), QStringLiteral("Máx. colaboradores"), -1, false},
                 {QStringLiteral("valor"), QStringLiteral("Valor"), -1, true},
                 {QStringLiteral("multa"), QStringLiteral("Multa por atraso"), -1, true},
                 {QStringLiteral("juros"), QStringLiteral("Juros (dia) por atraso"), -1, false}};
    d.exclusao = &FaixasMensalidade::exclui;
    return d;
}

} // namespace

TFrmValoresMensalidades::TFrmValoresMensalidades(QWidget* parent) : JanelaLista(descricaoFaixas(), parent) {
    resize(900, 480);
}

TFrmValoresMensalidades& TFrmValoresMensalidades::instancia() {
    static QPointer<TFrmValoresMensalidades> janela;
    if (!janela) {
        janela = new TFrmValoresMensalidades;
        // The window is tied to aboutToQuit only here, when it is made. A destroyed window leaves
        // the QPointer null, and the next call repeats both steps.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

JanelaCadastro* TFrmValoresMensalidades::criaEdicao() {
    auto* c = new TFrmCadValorMensalidade(this);
    c->aoNovo = [](Registro& r) { FaixasMensalidade::preparaNova(r); };
    return c;
}

