// Layout of the order editor: the parties above, the three pages of lines below.
#include "TFrmCadOrdemServico.h"

#include "CampoPesquisa.h"
#include "Dialogos.h"
#include "ModeloLista.h"
#include "Registro.h"
#include "Sql.h"
#include "TiposServico.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Returns an empty name for an id of zero or below or one not found in pessoas, so a cleared or
// missing party shows a blank lookup. The associate flag is read uppercased and compared with
// "TRUE"; a match appends " [Associado]" to the name.
QString nomePessoa(const QVariant& id) {
    if (id.toLongLong() <= 0)
        return {};
    // The mark is added here: in SQL the two branches of the mark share one padded text type, so every
    // other name came out followed by blanks.
    QSqlQuery q = Sql::executa(QStringLiteral("select nome, upper(associado) from pessoas where id=?"), {id});
    if (!q.next())
        return {};
    const QString nome = Sql::texto(q.value(0));
    return q.value(1).toString() == QLatin1String("TRUE") ? nome + QStringLiteral(" [Associado]") : nome;
}

// Same rule as nomePessoa for ids of zero or below; otherwise it returns the nature type's
// description through Sql::texto.
QString nomeNatureza(const QVariant& id) {
    if (id.toLongLong() <= 0)
        return {};
    return Sql::texto(Sql::valor(QStringLiteral("select descricao from tipo_natureza where id=?"), {id}));
}

} // namespace

// The parties and note go into the body first and the pages below them with stretch 1, so the
// pages take the spare height. aoNovo fills a new order's defaults through
// OrdensServico::preparaNovo.
TFrmCadOrdemServico::TFrmCadOrdemServico(QWidget* parent)
    : JanelaEdicao(QStringLiteral("ordens_servico"), QStringLiteral("Cadastro de ordens de serviço..."), parent) {
    setObjectName(QStringLiteral("FrmCadOrdemServico"));
    setWindowTitle(QStringLiteral("Cadastro de ordens de serviço"));
    montaPartes();
    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("PageControl1"));
    paginas_->addTab(montaPagina(Servicos), QStringLiteral("Serviços"));
    paginas_->addTab(montaPagina(Produtos), QStringLiteral("Produtos"));
    paginas_->addTab(montaPagina(Informacoes), QStringLiteral("Informações adicionais"));
    corpo()->addWidget(paginas_, 1);
    // F1 to F3 act on the lines of the page in front.
    for (const int tecla : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3}) {
        // Each shortcut captures its own key, so teclaDePagina knows which of the three actions
        // was pressed.
        auto* atalho = new QShortcut(QKeySequence(tecla), this);
        connect(atalho, &QShortcut::activated, this, [this, tecla] { teclaDePagina(tecla); });
    }
    aoNovo = [](Registro& r) { OrdensServico::preparaNovo(r); };
    fixaOrdem();
    resize(820, 600);
}

// Builds a people lookup for one party field: its list shows only people with status 1, sorted by
// name, and its text comes from nomePessoa. The object name is "campo_" plus the lowercased field,
// so IDTOMADOR gives campo_idtomador.
CampoPesquisa* TFrmCadOrdemServico::pessoa(const QString& campo) {
    CampoPesquisa* p = pesquisa(campo, &nomePessoa, [](Localizacao& loc) {
        loc.ConsultaLista = QStringLiteral(
            "select id, ccodigo as \"Código\", nome as \"Nome\", (case when upper(associado)='TRUE' then 'Sim' else 'Não' end) as "
            "\"Associado\", tipoprodutor as \"Tipo de produtor\", contasematraso as \"Contas em atraso\", valorematraso as "
            "\"Valor em atraso\", ultimamensalidade as \"Ul. mensa. paga\", nascimento as \"Nascimento\", cidade as \"Cidade\", UF, "
            "CPF from cpessoas where status=1 order by nome");
        loc.Campo = QStringLiteral("Nome");
        loc.MensagemVazio = QStringLiteral("Não exitem peasoas cadastradas!");
        return true;
    });
    p->setObjectName(QStringLiteral("campo_") + campo.toLower());
    // Backspace clears the party.
    p->limpa = [this, campo] {
        if (editando()) {
            registro().define(campo, 0);
            mostraPartes();
        }
    };
    return p;
}

// Rows of g: 0 number and date, 1 nature, 2 sender, 3 recipient, 4 carrier, 5 requester, 6 payer
// and the order total, then the note from row 7. The "Cadastrar" buttons are added only after all
// five lookups exist.
void TFrmCadOrdemServico::montaPartes() {
    using T = CampoCadastro::Tipo;
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    numero_ = new QLineEdit(this);
    numero_->setObjectName(QStringLiteral("campo_numero"));
    numero_->setReadOnly(true);
    numero_->setFocusPolicy(Qt::NoFocus);
    // The number is CODIGO padded on the left with zeros to six characters, so 42 shows as 000042;
    // longer codes are shown whole, and the field is never edited.
    vincula([this] { numero_->setText(registro().texto(QStringLiteral("CODIGO")).rightJustified(6, QLatin1Char('0'))); });
    poeWidget(g, 0, 0, QStringLiteral("Número:"), numero_);
    poe(g, 0, 2, CampoCadastro::de(T::Data, QStringLiteral("data"), QStringLiteral("Data:")));

    CampoPesquisa* natureza = pesquisa(QStringLiteral("IDTIPONATUREZA"), &nomeNatureza, [](Localizacao& loc) {
        loc.ConsultaLista = QStringLiteral("select id, descricao as \"Tipo de natureza\" from tipo_natureza order by descricao");
        loc.Campo = QStringLiteral("Tipo de natureza");
        loc.MensagemVazio = QStringLiteral("Não exitem tipos de natureza cadastrados para as ordens de serviço!");
        return true;
    });
    natureza->setObjectName(QStringLiteral("campo_idtiponatureza"));
    natureza->limpa = [this] {
        if (editando()) {
            registro().define(QStringLiteral("IDTIPONATUREZA"), 0);
            mostraPartes();
        }
    };
    // The order in daNota_ (nature, sender, recipient, carrier) is the one mostraNota locks and
    // montaPartesCadastro attaches buttons to.
    daNota_[0] = natureza;
    poeWidget(g, 1, 0, QStringLiteral("Natureza:"), natureza, 3, QStringLiteral("IDTIPONATUREZA"));
    daNota_[1] = pessoa(QStringLiteral("IDPRESTADOR"));
    poeWidget(g, 2, 0, QStringLiteral("Remetente / prestador:"), daNota_[1], 3, QStringLiteral("IDPRESTADOR"));
    daNota_[2] = pessoa(QStringLiteral("IDTOMADOR"));
    poeWidget(g, 3, 0, QStringLiteral("Destinatário / tomador:"), daNota_[2], 3, QStringLiteral("IDTOMADOR"));
    // The carrier list shows suppliers with status 1 or above, and its text comes from
    // TiposServico::textoFornecedor.
    CampoPesquisa* terceiro = pesquisa(QStringLiteral("IDTERCEIRO"), &TiposServico::textoFornecedor, [](Localizacao& loc) {
        loc.ConsultaLista = QStringLiteral("select id, razao as \"Fornecedor\", cidade as \"Cidade\", uf as \"UF\", cnpj as \"CNPJ\" "
                                           "from cfornecedores where status>=1 order by nome");
        loc.Campo = QStringLiteral("Fornecedor");
        return true;
    });
    terceiro->setObjectName(QStringLiteral("campo_idterceiro"));
    terceiro->limpa = [this] {
        if (editando()) {
            registro().define(QStringLiteral("IDTERCEIRO"), 0);
            mostraPartes();
        }
    };
    daNota_[3] = terceiro;
    poeWidget(g, 4, 0, QStringLiteral("Terceiros / transporte:"), terceiro, 3, QStringLiteral("IDTERCEIRO"));
    requerente_ = pessoa(QStringLiteral("IDREQUERENTE"));
    poeWidget(g, 5, 0, QStringLiteral("Requerente:"), requerente_, 3, QStringLiteral("IDREQUERENTE"));
    montaPartesCadastro();

    pagador_ = new QComboBox(this);
    pagador_->setObjectName(QStringLiteral("campo_idtipopagador"));
    // The combo index is stored as IDTIPOPAGADOR: 0 requester, 1 sender, 2 recipient. Reading sets
    // the index from the record, and writing stores it back and always accepts.
    pagador_->addItems({QStringLiteral("Requerente"), QStringLiteral("Remetente"), QStringLiteral("Destinatário")});
    vincula([this] { pagador_->setCurrentIndex(registro().valor(QStringLiteral("IDTIPOPAGADOR")).toInt()); },
            [this] {
                registro().define(QStringLiteral("IDTIPOPAGADOR"), pagador_->currentIndex());
                return true;
            });
    poeWidget(g, 6, 0, QStringLiteral("Responsável pelo pagamento:"), pagador_, 1, QStringLiteral("IDTIPOPAGADOR"));
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("rotulo_total"));
    g->addWidget(total_, 6, 2, 1, 2, Qt::AlignRight);
    montaNota(g, 7);
    // Column 3 takes the spare width, so the lookups spanning columns 1 to 3 widen with the
    // window.
    g->setColumnStretch(3, 1);
    corpo()->addLayout(g);
}

// Redraws every party name from the record, in daNota_ order and then the requester. The carrier's
// text is asked for only when its id is above 0; otherwise it is blanked.
void TFrmCadOrdemServico::mostraPartes() {
    Registro& r = registro();
    daNota_[0]->mostra(nomeNatureza(r.valor(QStringLiteral("IDTIPONATUREZA"))));
    daNota_[1]->mostra(nomePessoa(r.valor(QStringLiteral("IDPRESTADOR"))));
    daNota_[2]->mostra(nomePessoa(r.valor(QStringLiteral("IDTOMADOR"))));
    const QVariant terceiro = r.valor(QStringLiteral("IDTERCEIRO"));
    daNota_[3]->mostra(terceiro.toLongLong() > 0 ? TiposServico::textoFornecedor(terceiro) : QString());
    requerente_->mostra(nomePessoa(r.valor(QStringLiteral("IDREQUERENTE"))));
}

// Builds one page with its three buttons in a row over a grid that allows one selected row. Object
// names join a per-page prefix with the button number, so the Produtos page gets BtnItem1 to
// BtnItem3 and GradeItem. A double-click on a row does the same as "Alterar".
QWidget* TFrmCadOrdemServico::montaPagina(Pagina p) {
    static const char* prefixos[] = {"Servico", "Item", "Informacao"};
    auto* pagina = new QWidget;
    auto* l = new QVBoxLayout(pagina);
    auto* linha = new QHBoxLayout;
    const QString legendas[] = {QStringLiteral("Novo [F1]"), QStringLiteral("Alterar [F2]"), QStringLiteral("Excluir [F3]")};
    for (int n = 0; n < 3; ++n) {
        // Index n gives 0 new, 1 change, 2 delete, matching the legends and the connections below.
        botoes_[p][n] = new QPushButton(legendas[n], pagina);
        botoes_[p][n]->setObjectName(QStringLiteral("Btn") + QLatin1String(prefixos[p]) + QString::number(n + 1));
        botoes_[p][n]->setFocusPolicy(Qt::NoFocus);
        linha->addWidget(botoes_[p][n]);
    }
    linha->addStretch();
    connect(botoes_[p][0], &QPushButton::clicked, this, [this, p] { NovaLinha(p); });
    connect(botoes_[p][1], &QPushButton::clicked, this, [this, p] { AlteraLinha(p); });
    connect(botoes_[p][2], &QPushButton::clicked, this, [this, p] { ExcluiLinha(p); });
    l->addLayout(linha);
    // The model is parented to the window rather than the page, and it is filled elsewhere.
    listas_[p] = new ModeloLista(this);
    grades_[p] = new QTableView(pagina);
    grades_[p]->setObjectName(QStringLiteral("Grade") + QLatin1String(prefixos[p]));
    grades_[p]->setModel(listas_[p]);
    grades_[p]->setSelectionBehavior(QAbstractItemView::SelectRows);
    grades_[p]->setSelectionMode(QAbstractItemView::SingleSelection);
    grades_[p]->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grades_[p]->verticalHeader()->hide();
    connect(grades_[p], &QTableView::doubleClicked, this, [this, p] { AlteraLinha(p); });
    l->addWidget(grades_[p]);
    return pagina;
}
