/*
 * Lists the import definitions of the session's module and adds three actions: running the current
 * one, reading a definition from a file and writing the current one to a file. A DescricaoLista
 * feeds JanelaLista, and the same three actions are wired to the toolbar buttons and to the
 * Ferramentas menu. Running goes through the executa hook, and file exchange through troca_ and
 * its imp part. Every show, spontaneous or not, only refreshes the run button and clears no
 * yes-to-all flag.
 */
#include "TFrmImportacoes.h"

#include "BotoesTroca.h"
#include "DefinicoesImportacao.h"
#include "Dialogos.h"
#include "GanchosImportacao.h"
#include "ModeloLista.h"
#include "Sessao.h"
#include "TFrmCadImportacao.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QShowEvent>

namespace {

// kAbrir and kSalvar serve both as menu texts and as the titles of the file dialogs.
const QString kAbrir = QStringLiteral("Abrir arquivo de importação de dados");
const QString kSalvar = QStringLiteral("Salvar arquivo de importação de dados");

AcoesTroca acoes(TFrmImportacoes* janela) {
    return {[janela] { janela->Executa(); }, [janela] { janela->AbreArquivo(); }, [janela] { janela->SalvaArquivo(); }};
}

DescricaoLista descricaoImportacoes(TFrmImportacoes* janela) {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmImportacoes");
    d.titulo = QStringLiteral("Importação de dados");
    d.tabela = QStringLiteral("importacoes");
    d.rotulo = QStringLiteral("importação");
    // The connection (and its sealed password) stays out of the list.
    d.sql = QStringLiteral("select id, descricao from importacoes where modulo=? order by descricao");
    d.binds = {sessao().modulo};
    d.colunas = {{QStringLiteral("descricao"), QStringLiteral("Descrição"), 420, false}};
    d.exclusao = [](qint64 id, const std::function<bool()>&) { return DefinicoesImportacao::ExcluiImportacao(id); };
    d.botoes = BotoesTroca(acoes(janela));
    return d;
}

} // namespace

// descricaoImportacoes only stores `this` in lambdas, so the base can be built before this object
// is complete.
TFrmImportacoes::TFrmImportacoes(QWidget* parent) : JanelaLista(descricaoImportacoes(this), parent) {
    setObjectName(QStringLiteral("FrmImportacoes"));
    QMenu* ferramentas = adicionaMenu(QStringLiteral("Ferramentas"), QStringLiteral("Ferramentas1"));
    MenuTroca(ferramentas, kAbrir, QStringLiteral("Abrirarquivodeimportacaodedados1"), kSalvar,
              QStringLiteral("Salvararquivodeimportacaodedados1"), acoes(this));
    resize(560, 460);
}

TFrmImportacoes& TFrmImportacoes::instancia() {
    // One window at a time: the QPointer turns null after deletion, and deleteLater on aboutToQuit
    // removes the parentless window at exit.
    static QPointer<TFrmImportacoes> janela;
    if (!janela) {
        janela = new TFrmImportacoes;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

JanelaCadastro* TFrmImportacoes::criaEdicao() {
    return new TFrmCadImportacao(this);
}

TFrmCadImportacao* TFrmImportacoes::cadastro() {
    return static_cast<TFrmCadImportacao*>(edicao());
}

void TFrmImportacoes::showEvent(QShowEvent* e) {
    JanelaLista::showEvent(e);
    // Checked on every show, so a hook registered after the window was built enables the run
    // action the next time the window appears.
    if (QAction* executar = acao(QStringLiteral("ToolButton4")))
        executar->setEnabled(bool(ganchosImportacao().executa));
}

void TFrmImportacoes::Executa() {
    const auto& f = ganchosImportacao().executa;
    if (!f || modelo()->rowCount() == 0)
        return;
    const qint64 id = idAtual();
    // The id is read before the hook runs and handed to reexibe afterwards.
    f(id);
    reexibe(id);
}

void TFrmImportacoes::AbreArquivo() {
    Dialogos& d = *sessao().dialogos;
    const QString arquivo = d.abreArquivo({kAbrir, QStringLiteral("Arquivos de Importação de Dados|*.zip"), {}, {}});
    if (arquivo.isEmpty())
        return;
    if (troca_.ImportarImportacao(arquivo)) {
        Carregar();
        d.informacao(QStringLiteral("Arquivo importado com sucesso."));
    } else if (!troca_.erro.isEmpty()) {
        d.informacao(QStringLiteral("Houve uma falha ao importar o arquivo!\r\n\r\n") + troca_.erro);
    }
}

void TFrmImportacoes::SalvaArquivo() {
    if (modelo()->rowCount() == 0)
        return;
    Dialogos& d = *sessao().dialogos;
    const int linha = linhaAtual();
    // Saving accepts .imp and .zip; the suggested name is imp.proposto applied to the current
    // row's description.
    const QString arquivo = d.salvaArquivo({kSalvar, QStringLiteral("Arquivos de Importação de Dados|*.imp;*.zip"), {},
                                            troca_.imp.proposto(modelo()->valor(linha, QStringLiteral("descricao")).toString())});
    if (arquivo.isEmpty())
        return;
    // A failed export with imp.recusado set shows no message.
    if (troca_.Exportaimportacao(modelo()->id(linha), arquivo))
        d.informacao(QStringLiteral("Arquivo salvo com sucesso."));
    else if (!troca_.imp.recusado)
        d.informacao(QStringLiteral("Houve uma falha ao salvar o arquivo de importação de dados!"));
}
