// The supplier editor's layout: the four tabs.
#include "TFrmCadFornecedor.h"

#include "Aparencia.h"
#include "CampoPesquisa.h"
#include "Dialogos.h"
#include "ModeloLista.h"
#include "PesquisasComuns.h"
#include "Registro.h"
#include "TFrmCoringa.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using T = CampoCadastro::Tipo;

// Shorthands for the field descriptors: field names are plain ASCII, so Latin-1 is enough, while
// labels carry accents and are read as UTF-8.
CampoCadastro texto(const char* campo, const char* rotulo, int tamanho) {
    return CampoCadastro::texto(QString::fromLatin1(campo), QString::fromUtf8(rotulo), tamanho);
}

CampoCadastro de(T tipo, const char* campo, const char* rotulo) {
    return CampoCadastro::de(tipo, QString::fromLatin1(campo), QString::fromUtf8(rotulo));
}

} // namespace

// Builds the four tabs in order (Dados gerais, Responsável, Observações, Dados bancários), each on
// a grid from grade. Fields are placed by row and column, and a trailing 3 lets a field run across
// the grid's columns.
void TFrmCadFornecedor::montaPaginas() {
    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("PageControl1"));
    // Both city fields use the same description and list lookups and differ only in the record
    // field they bind.
    const auto cidade = [this](const QString& campo) {
        CampoPesquisa* p = pesquisa(campo, PesquisasComuns::textoCidade, PesquisasComuns::cidades);
        p->botaoLocalizar()->setToolTip(QStringLiteral("Localizar cidade"));
        return p;
    };

    auto* gerais = new QWidget;
    auto* g = grade(gerais);
    // soDigitos is applied to the code box here and to both phone boxes below.
    auto* codigo = static_cast<QLineEdit*>(poe(g, 0, 0, de(T::Inteiro, "codigo", "Código:")));
    soDigitos(codigo);
    poe(g, 0, 2, de(T::Data, "datacadastro", "Data do cadastro:"));
    poe(g, 1, 0, texto("razao", "Razão social:", 100), 3);
    poe(g, 2, 0, texto("nome", "Nome fantasia:", 100), 3);
    // One field, CNPJ, takes a CPF, a CNPJ or a foreign document, up to 18 characters.
    auto* documento = static_cast<QLineEdit*>(poe(g, 3, 0, texto("cnpj", "CPF \\ CNPJ \\ Doc. Estrangeiro:", 18)));
    // Letters too: the alphanumeric CNPJ and foreign documents have them.
    documento->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z]*")), documento));
    poe(g, 3, 2, texto("ie", "IE \\ RG:", 20));
    // The type lookup binds IDTIPOFORNECEDOR; its text and pick list come from the shared
    // tipo_fornecedor helpers, and the empty-list message tells the user how to create a first
    // type.
    tipo_ = pesquisa(
        QStringLiteral("IDTIPOFORNECEDOR"),
        [](const QVariant& id) { return PesquisasComuns::textoTipo(QStringLiteral("tipo_fornecedor"), id); },
        [](Localizacao& loc) {
            PesquisasComuns::tipos(loc, QStringLiteral("tipo_fornecedor"));
            loc.MensagemVazio = QStringLiteral("Não existem tipos de fornecedor cadastrados! Clique no botão \"cadastrar tipo "
                                               "de fornecedor\" na tela de cadastro de fornecedores antes de selecionar um "
                                               "tipo!");
            return true;
        });
    tipo_->botaoLocalizar()->setToolTip(QStringLiteral("Localizar tipo de fornecedor"));
    // The "+" button opens TFrmCoringa's quick add for tipo_fornecedor; the first element of the
    // returned pair goes to escolhido, which selects the new type in the field.
    tipo_->adicionaBotao(QStringLiteral("campo_idtipofornecedor_adicionar"), QStringLiteral("+"),
                         QStringLiteral("Cadastrar tipo de fornecedor"), [this] {
                             // A cancelled quick add leaves the field as it was.
                             if (const auto novo = TFrmCoringa::AdicionaRapido(QStringLiteral("tipo_fornecedor"),
                                                                                QStringLiteral("Tipos de fornecedor"), this))
                                 tipo_->escolhido(novo->first);
                         });
    poeWidget(g, 4, 0, QStringLiteral("Tipo de fornecedor:"), tipo_, 3, QStringLiteral("IDTIPOFORNECEDOR"));
    // A structured binding over tuples of field, label and column puts both phone boxes on row 5,
    // at columns 0 and 2.
    for (const auto& [campo, rotulo, coluna] : {std::tuple{"telefone", "Telefone:", 0}, {"telcontato", "Tel. contato:", 2}})
        soDigitos(static_cast<QLineEdit*>(poe(g, 5, coluna, texto(campo, rotulo, 20))));
    poe(g, 6, 0, texto("endereco", "Endereço:", 50), 3);
    poe(g, 7, 0, texto("numero", "Número:", 10));
    poe(g, 7, 2, texto("complemento", "Complemento:", 25));
    poe(g, 8, 0, texto("bairro", "Bairro:", 50), 3);
    cidade_ = cidade(QStringLiteral("CODCIDADE"));
    poeWidget(g, 9, 0, QStringLiteral("Cidade:"), cidade_, 3, QStringLiteral("CODCIDADE"));
    CampoCadastro cep = texto("cep", "CEP:", 10);
    // Input mask with "_" as the blank: eight digits shown as 99.999-999.
    cep.mascara = QStringLiteral("99.999-999;_");
    poe(g, 10, 0, cep);
    poe(g, 11, 0, texto("email", "E-mail:", 50), 3);
    poe(g, 12, 0, texto("site", "Site:", 50), 3);
    g->setColumnStretch(3, 1);
    g->setRowStretch(13, 1);
    paginas_->addTab(gerais, QStringLiteral("Dados gerais"));

    auto* responsavel = new QWidget;
    auto* r = grade(responsavel);
    poe(r, 0, 0, texto("nomeresponsavel", "Nome:", 100), 3);
    poe(r, 1, 0, texto("nacionalidade", "Nacionalidade:", 25));
    poe(r, 1, 2, texto("profissao", "Profissão:", 25));
    // A plain combo whose index is the stored value, from 0 to 5 in the order the items are added.
    estadoCivil_ = new QComboBox(this);
    estadoCivil_->setObjectName(QStringLiteral("campo_idestadocivil"));
    estadoCivil_->addItems({QStringLiteral("Solteiro(a)"), QStringLiteral("Casado(a)"), QStringLiteral("Divorciado(a)"),
                            QStringLiteral("Separado(a)"), QStringLiteral("Viúvo(a)"), QStringLiteral("Amasiado(a)")});
    vincula(
        [this] {
            const Registro& reg = registro();
            const QVariant v = reg.valor(QStringLiteral("IDESTADOCIVIL"));
            // A new record or a null value shows no choice; a stored value outside 0 to 5 is
            // clamped, so 9 shows as index 5, "Amasiado(a)".
            estadoCivil_->setCurrentIndex(reg.estado() == Registro::Estado::Inserindo || v.isNull()
                                              ? -1
                                              : std::clamp(v.toInt(), 0, int(estadoCivil_->count()) - 1));
        },
        [this] {
            // Nothing chosen is "Solteiro(a)".
            registro().define(QStringLiteral("IDESTADOCIVIL"), std::max(0, estadoCivil_->currentIndex()));
            return true;
        });
    poeWidget(r, 2, 0, QStringLiteral("Estado civil:"), estadoCivil_, 1, QStringLiteral("IDESTADOCIVIL"));
    // The responsible's CPF also accepts letters, like the document field on the first tab, with a
    // limit of 14 characters.
    auto* cpf = static_cast<QLineEdit*>(poe(r, 2, 2, texto("cpf", "CPF:", 14)));
    cpf->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z]*")), cpf));
    poe(r, 3, 0, texto("rg", "RG:", 20));
    poe(r, 3, 2, texto("pis", "PIS / PASEP:", 15));
    poe(r, 4, 0, texto("enderecoresponsavel", "Endereço:", 50), 3);
    poe(r, 5, 0, texto("numeroresponsavel", "Número:", 5));
    poe(r, 5, 2, texto("complementoresponsavel", "Complemento:", 25));
    poe(r, 6, 0, texto("bairroresponsavel", "Bairro:", 50), 3);
    cidadeResponsavel_ = cidade(QStringLiteral("CODCIDADERESPONSAVEL"));
    poeWidget(r, 7, 0, QStringLiteral("Cidade:"), cidadeResponsavel_, 3, QStringLiteral("CODCIDADERESPONSAVEL"));
    r->setColumnStretch(3, 1);
    r->setRowStretch(8, 1);
    paginas_->addTab(responsavel, QStringLiteral("Responsável"));

    auto* observacoes = new QWidget;
    auto* o = grade(observacoes);
    // Both memos are capped at 250 characters through tamanho.
    CampoCadastro atividade = de(T::Memo, "atividade", "Atividade:");
    atividade.tamanho = 250;
    poe(o, 0, 0, atividade);
    CampoCadastro obs = de(T::Memo, "obs", "Observações:");
    obs.tamanho = 250;
    poe(o, 1, 0, obs);
    paginas_->addTab(observacoes, QStringLiteral("Observações"));

    // The bank accounts page is built by paginaContas and becomes the fourth tab, index 3.
    paginas_->addTab(paginaContas(), QStringLiteral("Dados bancários"));
    corpo()->addWidget(paginas_, 1);
    // Called only after all four tabs are built.
    fixaOrdem();
}

QWidget* TFrmCadFornecedor::paginaContas() {
    auto* pagina = new QWidget;
    auto* l = new QVBoxLayout(pagina);
    auto* botoes = new QHBoxLayout;
    // The buttons are children of the window, not the page; with autoDefault off, a focused button
    // does not become the default button, so Enter does not click it.
    const auto botao = [this, botoes](const QString& nome, const QString& texto, void (TFrmCadFornecedor::*f)()) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, f);
        botoes->addWidget(b);
    };
    botao(QStringLiteral("BtnAdicionarConta"), QStringLiteral("Adicionar [F1]"), &TFrmCadFornecedor::AdicionaConta);
    botao(QStringLiteral("BtnAlterarConta"), QStringLiteral("Alterar [F2]"), &TFrmCadFornecedor::AlteraConta);
    botao(QStringLiteral("BtnExcluirConta"), QStringLiteral("Excluir [F3]"), &TFrmCadFornecedor::ExcluiConta);
    botoes->addStretch(1);
    l->addLayout(botoes);
    // The model's parent is the window while the view belongs to the page.
    contas_ = new ModeloLista(this);
    gradeContas_ = new QTableView(pagina);
    gradeContas_->setObjectName(QStringLiteral("GradeContas"));
    Aparencia::configuraGrade(gradeContas_);
    gradeContas_->setModel(contas_);
    // A double-click edits the current account, the same as F2.
    connect(gradeContas_, &QTableView::doubleClicked, this, [this] { AlteraConta(); });
    l->addWidget(gradeContas_, 1);
    return pagina;
}
