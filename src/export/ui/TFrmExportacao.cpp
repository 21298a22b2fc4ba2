/*
 * Lists the current module's export definitions and offers run, import and export of definition
 * files. descricaoExportacoes configures the list, and acoes binds the same three actions to both
 * the list buttons and the "Ferramentas" menu. criaEdicao builds the definition editor with
 * defaults for new records. File reading and writing go through the troca_ member. instancia keeps
 * one shared window, and hiding it rebuilds the export menus.
 */
#include "TFrmExportacao.h"

#include "BotoesTroca.h"
#include "DefinicoesExportacao.h"
#include "Dialogos.h"
#include "MenusExportacao.h"
#include "ModeloLista.h"
#include "MotorExportacao.h"
#include "Registro.h"
#include "Sessao.h"
#include "TFrmCadExportacao.h"

#include <QCoreApplication>
#include <QHideEvent>
#include <QMenu>
#include <QPointer>

namespace {

const QString kAbrir = QStringLiteral("Abrir arquivo de exportação de dados");
const QString kSalvar = QStringLiteral("Salvar arquivo de exportação de dados");

AcoesTroca acoes(TFrmExportacao* janela) {
    return {[janela] { janela->Executa(); }, [janela] { janela->AbreArquivo(); }, [janela] { janela->SalvaArquivo(); }};
}

DescricaoLista descricaoExportacoes(TFrmExportacao* janela) {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmExportacao");
    d.titulo = QStringLiteral("Exportação de dados");
    d.tabela = QStringLiteral("exportacoes");
    d.rotulo = QStringLiteral("exportação");
    // File kinds 0 to 3 get a label. Any other value gives a null "tipoarquivo".
    d.sql = QStringLiteral("select exportacoes.*, (case idtipoarquivo when 0 then 'XML' when 1 then 'TXT' when 2 then 'CSV' "
                           "when 3 then 'XML (UTF-8)' end) as tipoarquivo from exportacoes where modulo=? order by descricao");
    d.binds = {sessao().modulo};
    d.colunas = {{QStringLiteral("descricao"), QStringLiteral("Descrição"), 300, false},
                 {QStringLiteral("nomearquivo"), QStringLiteral("Arquivo"), 200, false},
                 {QStringLiteral("tipoarquivo"), QStringLiteral("Tipo"), 90, false}};
    d.recusa = QStringLiteral("Seu nível de acesso não dá suporte a esta função!");
    // The delete callback ignores the confirmation function and calls ExcluiExportacao directly.
    d.exclusao = [](qint64 id, const std::function<bool()>&) { return DefinicoesExportacao::ExcluiExportacao(id); };
    d.botoes = BotoesTroca(acoes(janela));
    return d;
}

} // namespace

TFrmExportacao::TFrmExportacao(QWidget* parent) : JanelaLista(descricaoExportacoes(this), parent) {
    setObjectName(QStringLiteral("FrmExportacao"));
    QMenu* ferramentas = adicionaMenu(QStringLiteral("Ferramentas"), QStringLiteral("Ferramentas1"));
    MenuTroca(ferramentas, kAbrir, QStringLiteral("Abrirarquivodeexportacaodedados1"), kSalvar,
              QStringLiteral("Salvararquivodeexportacaodedados1"), acoes(this));
    resize(680, 460);
}

TFrmExportacao& TFrmExportacao::instancia() {
    // QPointer becomes null once the window is destroyed, so the next call builds a fresh one. At
    // quit, deleteLater destroys the current one.
    static QPointer<TFrmExportacao> janela;
    if (!janela) {
        janela = new TFrmExportacao;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

JanelaCadastro* TFrmExportacao::criaEdicao() {
    auto* c = new TFrmCadExportacao(this);
    // New definitions belong to the session module and start with file kind 0, which the list's
    // SQL labels "XML".
    c->aoNovo = [](Registro& r) {
        r.define(QStringLiteral("modulo"), sessao().modulo);
        r.define(QStringLiteral("idtipoarquivo"), 0);
    };
    return c;
}

void TFrmExportacao::hideEvent(QHideEvent* e) {
    JanelaLista::hideEvent(e);
    // Only a hide caused by the application, not by the window system (such as minimizing),
    // rebuilds the export menus, so changed definitions reach them.
    if (!e->spontaneous())
        CarregaMenusExportacao();
}

TFrmCadExportacao* TFrmExportacao::cadastro() {
    // The static_cast relies on edicao() returning the window made by criaEdicao.
    return static_cast<TFrmCadExportacao*>(edicao());
}

void TFrmExportacao::Executa() {
    if (modelo()->rowCount() == 0)
        return;
    Dialogos& d = *sessao().dialogos;
    const int linha = linhaAtual();
    const qint64 id = modelo()->id(linha);
    const QString descricao = modelo()->valor(linha, QStringLiteral("descricao")).toString();
    if (!d.pergunta(QStringLiteral("Confirma a execução da exportação \"") + descricao + QStringLiteral("\"?")))
        return;
    const QString pasta = d.escolhePasta({QStringLiteral("Selecione a pasta de destino do arquivo:"), {}, {}, {}});
    if (pasta.isEmpty())
        return;
    MotorExportacao motor;
    // The false argument runs a single definition rather than a group. kRecusada means the run was
    // refused and ends quietly. Any other value counts failed files, and above zero reports an
    // error.
    const int falhas = motor.ExecutaExportacao(false, id, pasta);
    if (falhas == MotorExportacao::kRecusada)
        return;
    d.informacao(falhas > 0 ? QStringLiteral("Houve um erro ao gerar o(s) arquivo(s)!") : QStringLiteral("Arquivo(s) gerado(s) com sucesso."));
}

void TFrmExportacao::AbreArquivo() {
    Dialogos& d = *sessao().dialogos;
    const QString arquivo = d.abreArquivo({kAbrir, QStringLiteral("Arquivos de Exportação de Dados|*.zip"), {}, {}});
    if (arquivo.isEmpty())
        return;
    // On success the list is reloaded. A failure with an empty troca_.erro shows no message.
    if (troca_.ImportarExportacao(arquivo)) {
        Carregar();
        d.informacao(QStringLiteral("Arquivo importado com sucesso."));
    } else if (!troca_.erro.isEmpty()) {
        d.informacao(QStringLiteral("Houve uma falha ao importar o arquivo!\r\n\r\n") + troca_.erro);
    }
}

void TFrmExportacao::SalvaArquivo() {
    if (modelo()->rowCount() == 0)
        return;
    Dialogos& d = *sessao().dialogos;
    const int linha = linhaAtual();
    const QString arquivo = d.salvaArquivo({kSalvar, QStringLiteral("Arquivos de Exportação de Dados|*.exp;*.zip"), {},
                                            troca_.exp.proposto(modelo()->valor(linha, QStringLiteral("descricao")).toString())});
    if (arquivo.isEmpty())
        return;
    // If the save fails with exp.recusado set, no failure message is shown.
    if (troca_.ExportaExportacao(modelo()->id(linha), arquivo))
        d.informacao(QStringLiteral("Arquivo salvo com sucesso."));
    else if (!troca_.exp.recusado)
        d.informacao(QStringLiteral("Houve uma falha ao salvar o arquivo de exportação de dados!"));
}
