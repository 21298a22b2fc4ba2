/*
 * Builds the users list window by handing the JanelaLista base a description of the table, query,
 * columns, search field and an extra clone button. The window is created once on demand and
 * deleted when the application is about to quit. criaEdicao supplies the TFrmCadUsuario editor,
 * and the deletion question and audit text are built from the row's "nome" column. Clonar copies
 * the selected user with Usuarios::clona and opens the copy in the editor. If the session is
 * marked cancelled afterwards, it deletes the copy and goes back to the original, and database
 * errors are logged through GravaErro rather than thrown.
 */
#include "TFrmUsuarios.h"

#include "Auditoria.h"
#include "Dialogos.h"
#include "Erro.h"
#include "ModeloLista.h"
#include "Sessao.h"
#include "TFrmCadUsuario.h"
#include "Usuarios.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>

namespace {
// The button lambda only stores the window pointer, which is passed in before the base is built;
// it is called when the button is pressed, after construction has finished.
DescricaoLista descricaoUsuarios(TFrmUsuarios* janela) {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmUsuarios");
    d.titulo = QStringLiteral("Usuários");
    d.tabela = QStringLiteral("usuarios");
    d.sql = Usuarios::consultaLista();
    d.binds = Usuarios::bindsLista();
    d.colunas = {{QStringLiteral("nome"), QStringLiteral("Nome"), 360, false},
                 {QStringLiteral("usuario"), QStringLiteral("Login"), -1, false}};
    d.campoBusca = QStringLiteral("nome");
    d.rotulo = QStringLiteral("usuário");
    d.menuRelatorios = QStringLiteral("MenuUsuarios");
    // Cloning is a way of adding a user: it asks for the right of "Novo" itself.
    d.botoes = {
        {QStringLiteral("Clonar [F4]"), QString(), QKeySequence(Qt::Key_F4), [janela] { janela->Clonar(); },
         QStringLiteral("ToolButton4")}};
    return d;
}
} // namespace

TFrmUsuarios::TFrmUsuarios(QWidget* parent) : JanelaLista(descricaoUsuarios(this), parent) {
    setObjectName(QStringLiteral("FrmUsuarios"));
    resize(680, 500);
}

TFrmUsuarios& TFrmUsuarios::instancia() {
    // QPointer becomes null when the window is destroyed, so a later call builds a new window
    // instead of returning a dangling reference.
    static QPointer<TFrmUsuarios> janela;
    if (!janela) {
        janela = new TFrmUsuarios;
        // The window is the connection's context, so the connection disappears with the window if
        // it is destroyed earlier.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

TFrmCadUsuario* TFrmUsuarios::cadastro() {
    // The cast holds only while the editor is the one made by criaEdicao below.
    return static_cast<TFrmCadUsuario*>(edicao());
}

JanelaCadastro* TFrmUsuarios::criaEdicao() {
    return new TFrmCadUsuario(this);
}

QString TFrmUsuarios::perguntaExclusao(int linha) const {
    return QStringLiteral("Confirma a exclusão do usuário \"") +
           modelo()->valor(linha, QStringLiteral("nome")).toString() + QStringLiteral("\"?");
}

QString TFrmUsuarios::auditoriaExclusao(int linha) const {
    return QStringLiteral("Excluiu usuário - Módulo: ") + sessao().modulo + QStringLiteral(" - Usuário: ") +
           modelo()->valor(linha, QStringLiteral("nome")).toString();
}

void TFrmUsuarios::Clonar() {
    // With no rows there is no selected user to copy.
    if (modelo()->rowCount() == 0)
        return;
    if (!verifica(QStringLiteral("ToolButton1")))
        return;
    Sessao& s = sessao();
    if (!s.dialogos->pergunta(QStringLiteral("Confirma a clonagem do usuário selecionado?"),
                              QStringLiteral("Confirmação"), true))
        return;
    // The source id is kept so the list can return to it if the copy is discarded.
    const qint64 origem = idAtual();
    qint64 novo = 0;
    try {
        novo = Usuarios::clona(origem);
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmUsuarios"), QStringLiteral("ErroBanco"),
                   e.texto()});
        return;
    }
    // Name, login and password are given in the editor; without them there is no clone.
    cadastro()->altera(novo);
    try {
        // Cancelado is read from the session after the editor returns; when it is set, the copy is
        // deleted and the list is positioned on the source user instead.
        if (s.Cancelado)
            Usuarios::remove(novo);
        atualizaEPosiciona(s.Cancelado ? origem : novo);
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmUsuarios"), QStringLiteral("ErroBanco"),
                   e.texto()});
    }
}
