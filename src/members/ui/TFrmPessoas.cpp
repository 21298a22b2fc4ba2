/*
 * List window over the pessoas table. It has an Exibir filter menu (associates, non-associates,
 * excluded/inactive), a Ferramentas menu (inactivate, restore, credits, default fee) and F4 to F7
 * buttons that open the current person's properties, fees, accounts and dependents. The filter is
 * read on each programmatic show, saved in done, and turned into the query by Carregar. The
 * properties and dependents windows are created on first use and reused, and reexibe(id) refreshes
 * the list after them. Features backed by ganchosMembros hooks are skipped or disabled while their
 * hook is unset.
 */
#include "TFrmPessoas.h"

#include "Acesso.h"
#include "CoresPessoas.h"
#include "ContextoMembros.h"
#include "Dialogos.h"
#include "Dinheiro.h"
#include "GanchosMembros.h"
#include "GanchosTelas.h"
#include "ModeloLista.h"
#include "Registro.h"
#include "Sessao.h"
#include "TFrmCadPessoa.h"
#include "TFrmDependentes.h"
#include "TFrmPropriedades.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QShowEvent>
#include <QTableView>

namespace {

// The window pointer is passed in so the button lambdas can capture it; they are only stored here
// and run later, once the window is fully built.
DescricaoLista descricaoPessoas(TFrmPessoas* janela) {
    DescricaoLista d;
    d.janela = QStringLiteral("FrmPessoas");
    d.titulo = QStringLiteral("Pessoas (associados / não associados)");
    d.tabela = QStringLiteral("pessoas");
    d.rotulo = QStringLiteral("pessoa");
    d.campoBusca = QStringLiteral("nome");
    d.menuRelatorios = QStringLiteral("MenuPessoas");
    // Publishes the selected id, or no person when the id is 0 or less.
    d.publicaContexto = [](qint64 id) { PublicaPessoaAtual(id > 0 ? std::optional<qint64>(id) : std::nullopt); };
    d.colunas = {
        {QStringLiteral("ccodigo"), QStringLiteral("Código"), 64, false},
        {QStringLiteral("nome"), QStringLiteral("Nome"), 250, false},
        {QStringLiteral("cpf"), QStringLiteral("CPF/CNPJ"), 130, false},
        {QStringLiteral("dassociado"), QStringLiteral("Associado"), -1, false},
        {QStringLiteral("mensalidade"), QStringLiteral("Mensalidade"), -1, true},
        {QStringLiteral("contasematraso"), QStringLiteral("Contas em atraso"), -1, false},
        {QStringLiteral("valorematraso"), QStringLiteral("Val. em atraso"), -1, true},
        {QStringLiteral("ultimamensalidade"), QStringLiteral("Últi. mensa. paga"), -1, false},
        {QStringLiteral("dependente"), QStringLiteral("Dependente"), -1, false},
        {QStringLiteral("titular"), QStringLiteral("Titular"), 200, false},
        {QStringLiteral("telefone"), QStringLiteral("Telefone"), 120, false},
        {QStringLiteral("propriedades"), QStringLiteral("Propriedades"), -1, false},
        {QStringLiteral("areatotal"), QStringLiteral("Área total (ha)"), -1, false},
        {QStringLiteral("profissao"), QStringLiteral("Tipo de produtor"), 140, false},
        {QStringLiteral("colaboradores"), QStringLiteral("Colaboradores"), -1, false},
        {QStringLiteral("dstatus"), QStringLiteral("Status"), -1, false},
    };
    // F5 checks no right of its own (the fee screen applies the main window's); the others check theirs
    // after the list is known not to be empty.
    d.botoes = {{QStringLiteral("Propriedades [F4]"), {}, Qt::Key_F4, [janela] { janela->AbrePropriedades(); },
                 QStringLiteral("ToolButton4")},
                {QStringLiteral("Mensalidades [F5]"), {}, Qt::Key_F5, [janela] { janela->AbreMensalidades(); },
                 QStringLiteral("ToolButton5")},
                {QStringLiteral("Contas [F6]"), {}, Qt::Key_F6, [janela] { janela->AbreContas(); },
                 QStringLiteral("ToolButton6")},
                {QStringLiteral("Dependentes [F7]"), {}, Qt::Key_F7, [janela] { janela->AbreDependentes(); },
                 QStringLiteral("ToolButton7")}};
    d.exclusao = &CadastroPessoa::exclui;
    return d;
}

} // namespace

TFrmPessoas::TFrmPessoas(QWidget* parent) : JanelaLista(descricaoPessoas(this), parent) {
    resize(1000, 600);

    // Each filter entry is a checkable action, and toggling any of them reloads the list through
    // filtroMudou.
    QMenu* exibir = adicionaMenu(QStringLiteral("Exibir"), QStringLiteral("Exibir1"));
    const auto marca = [&](const QString& texto, const QString& nome) {
        QAction* a = exibir->addAction(texto);
        a->setObjectName(nome);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, &TFrmPessoas::filtroMudou);
        return a;
    };
    socios_ = marca(QStringLiteral("Associados"), QStringLiteral("Associados1"));
    naoSocios_ = marca(QStringLiteral("Não associados"), QStringLiteral("Noassociados1"));
    excluidos_ = marca(QStringLiteral("Excluídos / inativos"), QStringLiteral("Excludosinativos1"));

    QMenu* ferramentas = adicionaMenu(QStringLiteral("Ferramentas"), QStringLiteral("Ferramentas1"));
    // Takes a member-function pointer so each tool entry connects straight to its slot.
    const auto item = [&](const QString& texto, const QString& nome, void (TFrmPessoas::*acao)()) {
        QAction* a = ferramentas->addAction(texto);
        a->setObjectName(nome);
        connect(a, &QAction::triggered, this, acao);
        return a;
    };
    inativar_ = item(QStringLiteral("Inativar"), QStringLiteral("Inativar1"), &TFrmPessoas::Inativa);
    restaurar_ = item(QStringLiteral("Restaurar"), QStringLiteral("Restaurar1"), &TFrmPessoas::Restaura);
    ferramentas->addSeparator();
    creditos_ = item(QStringLiteral("Créditos"), QStringLiteral("Crditos1"), &TFrmPessoas::AbreCreditos);
    valorPadrao_ = item(QStringLiteral("Alterar valor padrão de mensalidades"),
                        QStringLiteral("Alterarvalorpadrodemensalidades1"), &TFrmPessoas::AlteraValorPadrao);

    grade()->setItemDelegate(new CoresPessoas(modelo(), this));
    // Inativar and Restaurar are re-evaluated when the current row changes and when the model is
    // reset by a reload.
    connect(grade()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFrmPessoas::atualizaFerramentas);
    connect(modelo(), &QAbstractItemModel::modelReset, this, &TFrmPessoas::atualizaFerramentas);
}

TFrmPessoas& TFrmPessoas::instancia() {
    static QPointer<TFrmPessoas> janela;
    if (!janela) {
        janela = new TFrmPessoas;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

JanelaCadastro* TFrmPessoas::criaEdicao() {
    auto* c = new TFrmCadPessoa(this);
    // After the editor switches person, the list moves to that person if the current filter
    // includes them; otherwise the selection stays where it is.
    c->aoTrocarPessoa = [this](qint64 id) {
        const int linha = modelo()->localizaId(id);
        if (linha >= 0)
            posiciona(linha);
    };
    return c;
}

TFrmCadPessoa* TFrmPessoas::cadastro() {
    return static_cast<TFrmCadPessoa*>(edicao());
}

// The window is created once, parented to this list, and reused for every opening.
TFrmPropriedades* TFrmPessoas::janelaPropriedades() {
    if (!propriedades_)
        propriedades_ = new TFrmPropriedades(this);
    return propriedades_;
}

TFrmDependentes* TFrmPessoas::janelaDependentes() {
    if (!dependentes_) {
        dependentes_ = new TFrmDependentes(this);
        // Registering a person from the dependents window goes through this list's NovaPessoa,
        // including its right check.
        dependentes_->cadastraPessoa = [this] { return NovaPessoa(); };
    }
    return dependentes_;
}

void TFrmPessoas::showEvent(QShowEvent* e) {
    if (!e->spontaneous()) {
        filtro_ = CadastroPessoa::leFiltro();
        socios_->setChecked(filtro_.socios);
        naoSocios_->setChecked(filtro_.naoSocios);
        excluidos_->setChecked(filtro_.excluidos);
        // Contas and Créditos are enabled only when their hooks are set. This is re-checked on
        // each programmatic show.
        acao(QStringLiteral("ToolButton6"))->setEnabled(bool(ganchosMembros().abreContas));
        creditos_->setEnabled(bool(ganchosMembros().abreCreditos));
    }
    JanelaLista::showEvent(e);
}

void TFrmPessoas::done(int r) {
    // The filter is saved before the base class closes the window.
    CadastroPessoa::gravaFiltro(filtro_);
    JanelaLista::done(r);
}

void TFrmPessoas::Carregar() {
    descricao().sql = CadastroPessoa::consultaLista(filtro_);
    JanelaLista::Carregar();
}

void TFrmPessoas::filtroMudou() {
    filtro_.socios = socios_->isChecked();
    filtro_.naoSocios = naoSocios_->isChecked();
    filtro_.excluidos = excluidos_->isChecked();
    // At least one category must stay selected. Unchecking the last one turns Associados back on.
    // For example, unchecking Associados while it is the only one checked reloads with Associados
    // still checked.
    if (!filtro_.socios && !filtro_.naoSocios && !filtro_.excluidos) {
        filtro_.socios = true;
        socios_->setChecked(true);
    }
    // The current id is kept across the reload so the same person stays selected if the new filter
    // still includes them.
    const qint64 id = idAtual();
    Carregar();
    const int linha = id > 0 ? modelo()->localizaId(id) : -1;
    if (linha >= 0)
        posiciona(linha);
}

void TFrmPessoas::atualizaFerramentas() {
    const bool vazia = modelo()->rowCount() == 0;
    // On an empty list the status is -1. Inativar is enabled only for Ativo, and Restaurar for any
    // other status of a non-empty list.
    const int status = vazia ? -1 : modelo()->valor(linhaAtual(), QStringLiteral("status")).toInt();
    inativar_->setEnabled(!vazia && status == CadastroPessoa::Ativo);
    restaurar_->setEnabled(!vazia && status != CadastroPessoa::Ativo);
}

QString TFrmPessoas::nomeAtual() const {
    return modelo()->valor(linhaAtual(), QStringLiteral("nome")).toString();
}

void TFrmPessoas::Inativa() {
    // ConfirmaSenha is passed as the confirmation step for the change.
    mudaLinhaAtual(QStringLiteral("Inativar1"), [](qint64 id) { return CadastroPessoa::inativa(id, ConfirmaSenha); });
}

void TFrmPessoas::Restaura() {
    mudaLinhaAtual(QStringLiteral("Restaurar1"), [](qint64 id) { return CadastroPessoa::restaura(id, ConfirmaSenha); });
}

void TFrmPessoas::AbrePropriedades() {
    if (modelo()->rowCount() == 0 || !verifica(QStringLiteral("ToolButton4")))
        return;
    const qint64 id = idAtual();
    TFrmPropriedades* p = janelaPropriedades();
    p->IdPessoa = id;
    p->NomePessoa = nomeAtual();
    // exec blocks until the properties window closes; the list is then refreshed around the same
    // person.
    p->exec();
    reexibe(id);
}

void TFrmPessoas::AbreMensalidades() {
    if (modelo()->rowCount() == 0)
        return;
    const qint64 id = idAtual();
    // This checks no right of its own. It is gated by CadastroPessoa::podeAbrirMensalidades and by
    // the hook being set.
    if (!CadastroPessoa::podeAbrirMensalidades(id) || !ganchosMembros().abreMensalidades)
        return;
    ganchosMembros().abreMensalidades(id);
    reexibe(id);
}

void TFrmPessoas::AbreContas() {
    if (modelo()->rowCount() == 0 || !ganchosMembros().abreContas)
        return;
    const qint64 id = idAtual();
    // The list is refreshed only when the hook reports true.
    if (ganchosMembros().abreContas(id))
        reexibe(id);
}

void TFrmPessoas::AbreDependentes() {
    if (modelo()->rowCount() == 0 || !verifica(QStringLiteral("ToolButton7")))
        return;
    const qint64 id = idAtual();
    // The person must pass podeTerDependentes before the window opens.
    if (!CadastroPessoa::podeTerDependentes(id))
        return;
    TFrmDependentes* d = janelaDependentes();
    d->IdAssociado = id;
    d->NomeAssociado = nomeAtual();
    d->exec();
    reexibe(id);
}

void TFrmPessoas::AbreCreditos() {
    if (modelo()->rowCount() == 0 || !ganchosMembros().abreCreditos || !verifica(QStringLiteral("Crditos1")))
        return;
    ganchosMembros().abreCreditos(idAtual());
}

void TFrmPessoas::AlteraValorPadrao() {
    if (!ganchosMembros().alteraValorPadrao || !verifica(QStringLiteral("Alterarvalorpadrodemensalidades1")))
        return;
    const qint64 id = idAtual();
    // Works even on an empty list, starting from a default Dinheiro; otherwise it starts from the
    // selected row's mensalidade.
    const Dinheiro atual =
        modelo()->rowCount() == 0 ? Dinheiro() : Dinheiro::deValor(modelo()->valor(linhaAtual(), QStringLiteral("mensalidade")));
    if (ganchosMembros().alteraValorPadrao(atual))
        reexibe(id);
}

// Opens the person editor for a new record and returns the saved id, or 0 when the right check
// fails or nothing was saved.
qint64 TFrmPessoas::NovaPessoa() {
    if (!verifica(QStringLiteral("ToolButton1")))
        return 0;
    TFrmCadPessoa* c = cadastro();
    c->novo();
    return c->gravou() ? c->registro().id() : 0;
}
