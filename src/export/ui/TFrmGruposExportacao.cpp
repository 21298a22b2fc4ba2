/*
 * Lists the current module's groups of export definitions and runs, imports and exports them.
 * descricaoGrupos configures the list, and acoes routes the list buttons and the "Ferramentas"
 * menu to the same three methods. Group file work goes through troca_, whose gex part also keeps
 * the "yes to all" answer that showEvent resets. instancia keeps one shared window, and hiding it
 * rebuilds the export menus.
 */
#include "TFrmGruposExportacao.h"

#include "BotoesTroca.h"
#include "DefinicoesExportacao.h"
#include "Dialogos.h"
#include "MenusExportacao.h"
#include "ModeloLista.h"
#include "MotorExportacao.h"
#include "Registro.h"
#include "Sessao.h"
#include "TFrmCadGrupoExportacao.h"

#include <QCoreApplication>
#include <QHideEvent>
#include <QMenu>
#include <QPointer>
#include <QShowEvent>

namespace {

const QString kAbrir = QStringLiteral("Abrir arquivo de exportação de grupos");
const QString kSalvar = QStringLiteral("Salvar arquivo de exportação de grupos");

AcoesTroca acoes(TFrmGruposExportacao* janela) {
    return {[janela] { janela->Executa(); }, [janela] { janela->AbreArquivo(); }, [janela] { janela->SalvaArquivo(); }};
}

DescricaoLista descricaoGrupos(TFrmGruposExportacao* janela) {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmGruposExportacao");
    d.titulo = QStringLiteral("Grupos para exportação");
    d.tabela = QStringLiteral("grupo_exportacao");
    d.rotulo = QStringLiteral("grupo de exportações");
    // Only groups of the session module are listed, sorted by description.
    d.sql = QStringLiteral("select id, descricao, modulo from grupo_exportacao where modulo=? order by descricao");
    d.binds = {sessao().modulo};
    d.colunas = {{QStringLiteral("descricao"), QStringLiteral("Descrição"), 420, false}};
    d.recusa = QStringLiteral("Seu nível de acesso não dá suporte a esta função!");
    // The confirmation function handed to the delete callback is not used.
    d.exclusao = [](qint64 id, const std::function<bool()>&) { return DefinicoesExportacao::ExcluiGrupo(id); };
    d.botoes = BotoesTroca(acoes(janela));
    return d;
}

} // namespace

TFrmGruposExportacao::TFrmGruposExportacao(QWidget* parent) : JanelaLista(descricaoGrupos(this), parent) {
    setObjectName(QStringLiteral("FrmGruposExportacao"));
    QMenu* ferramentas = adicionaMenu(QStringLiteral("Ferramentas"), QStringLiteral("Ferramentas1"));
    MenuTroca(ferramentas, kAbrir, QStringLiteral("Abrirarquivodeexportacaodegrupos1"), kSalvar,
              QStringLiteral("Salvararquivodeexportacaodegrupos1"), acoes(this));
    resize(560, 460);
}

TFrmGruposExportacao& TFrmGruposExportacao::instancia() {
    // The QPointer is nulled when the window is destroyed, so a later call creates a new one. At
    // quit, deleteLater destroys the current one.
    static QPointer<TFrmGruposExportacao> janela;
    if (!janela) {
        janela = new TFrmGruposExportacao;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

JanelaCadastro* TFrmGruposExportacao::criaEdicao() {
    auto* c = new TFrmCadGrupoExportacao(this);
    // A new group only gets the session module as its default.
    c->aoNovo = [](Registro& r) { r.define(QStringLiteral("modulo"), sessao().modulo); };
    return c;
}

TFrmCadGrupoExportacao* TFrmGruposExportacao::cadastro() {
    // The static_cast assumes edicao() holds the window built by criaEdicao.
    return static_cast<TFrmCadGrupoExportacao*>(edicao());
}

void TFrmGruposExportacao::showEvent(QShowEvent* e) {
    JanelaLista::showEvent(e);
    // Only a show started by the application resets the flag. Restoring from the window system
    // keeps it.
    if (!e->spontaneous())
        troca_.gex.todos = false;
}

void TFrmGruposExportacao::hideEvent(QHideEvent* e) {
    JanelaLista::hideEvent(e);
    // An application-driven hide rebuilds the export menus so group changes show up.
    if (!e->spontaneous())
        CarregaMenusExportacao();
}

void TFrmGruposExportacao::Executa() {
    if (modelo()->rowCount() == 0)
        return;
    Dialogos& d = *sessao().dialogos;
    const int linha = linhaAtual();
    const qint64 id = modelo()->id(linha);
    const QString descricao = modelo()->valor(linha, QStringLiteral("descricao")).toString();
    if (!d.pergunta(QStringLiteral("Confirma a execução do grupo de exportações \"") + descricao + QStringLiteral("\"?")))
        return;
    const QString pasta = d.escolhePasta({QStringLiteral("Selecione a pasta de destino para os arquivos:"), {}, {}, {}});
    if (pasta.isEmpty())
        return;
    MotorExportacao motor;
    // The true argument runs the group's members. kRecusada ends without a message. Otherwise the
    // count of failed files picks the report, for example 2 gives "Houveram 2 erro(s)".
    const int falhas = motor.ExecutaExportacao(true, id, pasta);
    if (falhas == MotorExportacao::kRecusada)
        return;
    d.informacao(falhas > 0 ? QStringLiteral("Houveram %1 erro(s) ao gerar os arquivos!").arg(falhas)
                            : QStringLiteral("Arquivos gerados com sucesso."));
    // The list is shown again positioned on the group just run.
    reexibe(id);
}

void TFrmGruposExportacao::AbreArquivo() {
    Dialogos& d = *sessao().dialogos;
    const QString arquivo = d.abreArquivo({kAbrir, QStringLiteral("Arquivos de Exportação de Dados|*.zip"), {}, {}});
    if (arquivo.isEmpty())
        return;
    if (troca_.ImportarGrupo(arquivo)) {
        // Reloads the list only after a successful import. A failure with an empty troca_.erro is
        // silent.
        Carregar();
        d.informacao(QStringLiteral("Arquivo importado com sucesso."));
    } else if (!troca_.erro.isEmpty()) {
        d.informacao(QStringLiteral("Houve uma falha ao importar o arquivo!\r\n\r\n") + troca_.erro);
    }
}

void TFrmGruposExportacao::SalvaArquivo() {
    if (modelo()->rowCount() == 0)
        return;
    Dialogos& d = *sessao().dialogos;
    const int linha = linhaAtual();
    const QString arquivo = d.salvaArquivo({kSalvar, QStringLiteral("Arquivos de Exportação de Dados|*.zip;*.gex"), {},
                                            troca_.gex.proposto(modelo()->valor(linha, QStringLiteral("descricao")).toString())});
    if (arquivo.isEmpty())
        return;
    // No failure message is shown when gex.recusado is set.
    if (troca_.ExportaGrupo(modelo()->id(linha), arquivo))
        d.informacao(QStringLiteral("Arquivo salvo com sucesso."));
    else if (!troca_.gex.recusado)
        d.informacao(QStringLiteral("Houve uma falha ao salvar o arquivo de exportação de dados!"));
}
