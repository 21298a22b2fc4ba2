/*
 * Lists the active suppliers on JanelaLista, edited through TFrmCadFornecedor. Novo, Alterar and
 * Excluir first check a non-empty list (except Novo) and the access right through permite, then
 * defer to the base. The Contas button calls the ganchosFornecedores payment hook and is shown
 * only when that hook exists. NovoFornecedor lets other screens create a supplier through the
 * shared instance and get back its id and company name.
 */
#include "TFrmFornecedores.h"

#include "Acesso.h"
#include "Avisos.h"
#include "CadastroFornecedor.h"
#include "GanchosFornecedores.h"
#include "GanchosTelas.h"
#include "ModeloLista.h"
#include "Registro.h"
#include "Sessao.h"
#include "TFrmCadFornecedor.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QShowEvent>

DescricaoLista TFrmFornecedores::descricao(TFrmFornecedores* janela) {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmFornecedores");
    d.titulo = QStringLiteral("Fornecedores");
    d.tabela = QStringLiteral("fornecedores");
    d.rotulo = QStringLiteral("fornecedor");
    d.sql = QStringLiteral("select id, nome, cnpj, telefone, cidade, tipofornecedor, razao, uf, cidaderesponsavel, "
                           "ufresponsavel from cfornecedores where status=1 order by razao");
    d.campoBusca = QStringLiteral("nome");
    d.colunas = {{QStringLiteral("razao"), QStringLiteral("Razão social"), 240, false},
                 {QStringLiteral("nome"), QStringLiteral("Nome fantasia"), 180, false},
                 {QStringLiteral("tipofornecedor"), QStringLiteral("Tipo de fornecedor"), 140, false},
                 {QStringLiteral("cidade"), QStringLiteral("Cidade"), 140, false},
                 {QStringLiteral("cnpj"), QStringLiteral("CPF/CNPJ"), 140, false},
                 {QStringLiteral("telefone"), QStringLiteral("Telefone"), 120, false}};
    d.menuRelatorios = QStringLiteral("MenuFornecedores");
    // A negative id is published as 0.
    d.publicaContexto = [](qint64 id) { sessao().contexto.IdFornecedorAtual = std::max<qint64>(0, id); };
    d.exclusao = &CadastroFornecedor::exclui;
    BotaoLista contas;
    contas.legenda = QStringLiteral("Contas [F4]");
    contas.nome = QStringLiteral("ToolButton4");
    contas.tecla = Qt::Key_F4;
    contas.acao = [janela] { janela->Contas(); };
    d.botoes = {contas};
    return d;
}

TFrmFornecedores::TFrmFornecedores(QWidget* parent) : JanelaLista(descricao(this), parent) {}

TFrmFornecedores& TFrmFornecedores::instancia() {
    static QPointer<TFrmFornecedores> janela;
    if (!janela) {
        janela = new TFrmFornecedores;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

JanelaCadastro* TFrmFornecedores::criaEdicao() {
    auto* c = new TFrmCadFornecedor(this);
    // After a record is restored, the list repositions on it only if the model is already active.
    c->aoRestaurar = [this](qint64 id) {
        if (modelo()->ativo())
            atualizaEPosiciona(id);
    };
    return c;
}

TFrmCadFornecedor* TFrmFornecedores::cadastro() {
    return static_cast<TFrmCadFornecedor*>(edicao());
}

// Only non-spontaneous shows re-evaluate whether the Contas button is visible.
void TFrmFornecedores::showEvent(QShowEvent* e) {
    if (!e->spontaneous())
        acao(QStringLiteral("ToolButton4"))->setVisible(bool(ganchosFornecedores().abrePagamento));
    JanelaLista::showEvent(e);
}

// The right is checked for the given control on this window's own name, with level 0. A refusal
// informs the user and returns false.
bool TFrmFornecedores::permite(const QString& controle) {
    if (VerificaAcesso(controle, JanelaLista::descricao().janela, 0))
        return true;
    Informa(QStringLiteral("Você não tem acesso a este nível!"));
    return false;
}

void TFrmFornecedores::Novo() {
    if (permite(QStringLiteral("ToolButton1")))
        JanelaLista::Novo();
}

void TFrmFornecedores::Alterar() {
    if (modelo()->rowCount() > 0 && permite(QStringLiteral("ToolButton2")))
        JanelaLista::Alterar();
}

void TFrmFornecedores::Excluir() {
    if (modelo()->rowCount() > 0 && permite(QStringLiteral("ToolButton3")))
        JanelaLista::Excluir();
}

// Does nothing when the list is empty or no hook is installed. Access is checked against
// FrmCadPagamento, and the list is re-shown on the supplier only when the hook returns true.
void TFrmFornecedores::Contas() {
    if (modelo()->rowCount() == 0 || !ganchosFornecedores().abrePagamento)
        return;
    if (!VerificaAcesso(QStringLiteral("FrmCadPagamento"), QStringLiteral("FrmCadPagamento"), 0)) {
        Informa(QStringLiteral("Você não tem acesso a esta função!"));
        return;
    }
    const qint64 id = idAtual();
    if (ganchosFornecedores().abrePagamento(id))
        reexibe(id);
}

// Uses the shared instance whether or not it is on screen. gravou is read as soon as novo returns.
// The result is empty when the right is refused or nothing was saved. Otherwise it pairs the saved
// record's id with its RAZAO field.
std::optional<std::pair<qint64, QString>> TFrmFornecedores::NovoFornecedor() {
    TFrmFornecedores& f = instancia();
    if (!f.permite(QStringLiteral("ToolButton1")))
        return std::nullopt;
    TFrmCadFornecedor* c = f.cadastro();
    c->novo();
    if (!c->gravou())
        return std::nullopt;
    return std::pair{c->registro().id(), c->registro().texto(QStringLiteral("RAZAO"))};
}
