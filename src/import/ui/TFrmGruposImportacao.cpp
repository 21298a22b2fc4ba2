/*
 * Lists the import groups of the session's module and lets the user run one, read a group from a
 * file or write the current group to a file. The list itself comes from JanelaLista, driven by the
 * DescricaoLista built below. The three extra actions reach the same methods from the toolbar
 * buttons and from the Ferramentas menu. Running goes through the executaGrupo hook, and file
 * exchange goes through troca_, whose erro and gim.recusado decide which message is shown.
 */
#include "TFrmGruposImportacao.h"

#include "BotoesTroca.h"
#include "DefinicoesImportacao.h"
#include "Dialogos.h"
#include "GanchosImportacao.h"
#include "ModeloLista.h"
#include "Sessao.h"
#include "TFrmCadGrupoImportacao.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QShowEvent>

namespace {

AcoesTroca acoes(TFrmGruposImportacao* janela) {
    return {[janela] { janela->Executa(); }, [janela] { janela->AbreArquivo(); }, [janela] { janela->SalvaArquivo(); }};
}

// Runs in the constructor's initializer, before JanelaLista exists; the window pointer is only
// captured by the lambdas, not used, so nothing touches the half-built window here.
DescricaoLista descricaoGrupos(TFrmGruposImportacao* janela) {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmGruposImportacao");
    d.titulo = QStringLiteral("Grupos para importação de dados");
    d.tabela = QStringLiteral("grupo_importacao");
    d.rotulo = QStringLiteral("grupo de importações");
    d.sql = QStringLiteral("select id, descricao from grupo_importacao where modulo=? order by descricao");
    d.binds = {sessao().modulo};
    d.colunas = {{QStringLiteral("descricao"), QStringLiteral("Descrição"), 420, false}};
    // The confirmation callback handed in by the list is ignored; the result of ExcluiGrupo is
    // returned unchanged.
    d.exclusao = [](qint64 id, const std::function<bool()>&) { return DefinicoesImportacao::ExcluiGrupo(id); };
    d.botoes = BotoesTroca(acoes(janela));
    return d;
}

} // namespace

TFrmGruposImportacao::TFrmGruposImportacao(QWidget* parent) : JanelaLista(descricaoGrupos(this), parent) {
    setObjectName(QStringLiteral("FrmGruposImportacao"));
    QMenu* ferramentas = adicionaMenu(QStringLiteral("Ferramentas"), QStringLiteral("Ferramentas1"));
    MenuTroca(ferramentas, QStringLiteral("Abrir arquivo de grupo de importação"),
              QStringLiteral("Abrirarquivodegrupodeimportacao1"),
              QStringLiteral("Salvar arquivo de grupo de importação"),
              QStringLiteral("Salvararquivodegrupodeimportacao1"), acoes(this));
    resize(560, 460);
}

TFrmGruposImportacao& TFrmGruposImportacao::instancia() {
    // QPointer turns null once the window is deleted, so after deleteLater runs at quit a later
    // call builds a new window instead of returning a dangling one.
    static QPointer<TFrmGruposImportacao> janela;
    if (!janela) {
        janela = new TFrmGruposImportacao;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

JanelaCadastro* TFrmGruposImportacao::criaEdicao() {
    return new TFrmCadGrupoImportacao(this);
}

TFrmCadGrupoImportacao* TFrmGruposImportacao::cadastro() {
    return static_cast<TFrmCadGrupoImportacao*>(edicao());
}

void TFrmGruposImportacao::showEvent(QShowEvent* e) {
    JanelaLista::showEvent(e);
    // Shows that come from the window system, such as restoring a minimized window, keep the
    // earlier yes-to-all; only shows the program asks for clear it.
    if (e->spontaneous())
        return;
    troca_.gim.todos = false;
    if (QAction* executar = acao(QStringLiteral("ToolButton4")))
        executar->setEnabled(bool(ganchosImportacao().executaGrupo));
}

void TFrmGruposImportacao::Executa() {
    const auto& f = ganchosImportacao().executaGrupo;
    // Without a hook or on an empty list there is no group to run, so nothing happens.
    if (!f || modelo()->rowCount() == 0)
        return;
    const qint64 id = idAtual();
    f(id);
    reexibe(id);
}

void TFrmGruposImportacao::AbreArquivo() {
    Dialogos& d = *sessao().dialogos;
    const QString arquivo = d.abreArquivo({QStringLiteral("Abrir arquivo de Grupo de importação de dados"),
                                           QStringLiteral("Arquivos de Grupo de Importação de Dados|*.zip"), {}, {}});
    if (arquivo.isEmpty())
        return;
    // On success the list is reloaded so the imported group appears; on failure a message shows
    // only when troca_ filled erro, so a failure with empty erro is silent.
    if (troca_.ImportarGrupo(arquivo)) {
        Carregar();
        d.informacao(QStringLiteral("Arquivo importado com sucesso."));
    } else if (!troca_.erro.isEmpty()) {
        d.informacao(QStringLiteral("Houve uma falha ao importar o arquivo!\r\n\r\n") + troca_.erro);
    }
}

void TFrmGruposImportacao::SalvaArquivo() {
    if (modelo()->rowCount() == 0)
        return;
    Dialogos& d = *sessao().dialogos;
    const int linha = linhaAtual();
    // The suggested name is gim.proposto applied to the current row's description; saving accepts
    // .zip and .gim, while opening lists only .zip.
    const QString arquivo = d.salvaArquivo({QStringLiteral("Salvar arquivo de grupo de importação de dados"),
                                            QStringLiteral("Arquivos de Grupo de Importação de Dados|*.zip;*.gim"), {},
                                            troca_.gim.proposto(modelo()->valor(linha, QStringLiteral("descricao")).toString())});
    if (arquivo.isEmpty())
        return;
    // The row's id is read after the dialog closes, from the row taken before it opened; a failed
    // export with gim.recusado set shows no message.
    if (troca_.ExportaGrupo(modelo()->id(linha), arquivo))
        d.informacao(QStringLiteral("Arquivo salvo com sucesso."));
    else if (!troca_.gim.recusado)
        d.informacao(QStringLiteral("Houve uma falha ao salvar o arquivo de importação de dados!"));
}
