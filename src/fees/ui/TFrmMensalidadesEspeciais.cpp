#include "TFrmMensalidadesEspeciais.h"

#include "Auditoria.h"
#include "Erro.h"
#include "GanchosTelas.h"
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
    return d;
}

} // namespace

TFrmMensalidadesEspeciais::TFrmMensalidadesEspeciais(QWidget* parent) : JanelaLista(descricaoEspeciais(), parent) {
    resize(860, 480);
}

TFrmMensalidadesEspeciais& TFrmMensalidadesEspeciais::instancia() {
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

void TFrmMensalidadesEspeciais::Excluir() {
    if (modelo()->rowCount() == 0 || !verifica(QStringLiteral("ToolButton3")))
        return;
    const int linha = linhaAtual();
    try {
        if (!MensalidadesEspeciais::exclui(idAtual(), ConfirmaSenha))
            return;
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmMensalidadesEspeciais"), QStringLiteral("ErroBanco"),
                   e.texto()});
    }
    atualizaEPosiciona(0);
    posiciona(std::min(linha, modelo()->rowCount() - 1));
}
