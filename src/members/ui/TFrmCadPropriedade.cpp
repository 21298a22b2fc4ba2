/*
 * Property editor with two dependent lists on extra tabs: the property's products and its
 * neighbours, each with its own list model and grid and each edited in a child editor created on
 * first use. Adding or changing a product or neighbour saves the property first, so the child rows
 * have a property id; the child's save callback then reloads both lists, keeping the other grid's
 * current row and selecting the saved one. F1 to F3 act on whichever of those tabs is showing.
 * After the property is confirmed, renumeraSeries runs for its person and the caller's save
 * callback follows.
 */
#include "TFrmCadPropriedade.h"

#include "ArquivoIni.h"
#include "Dialogos.h"
#include "Auditoria.h"
#include "Erro.h"
#include "Funcoes.h"
#include "ModeloLista.h"
#include "Propriedades.h"
#include "Registro.h"
#include "Sessao.h"
#include "TFrmCadConfrontante.h"
#include "TFrmCadProdutoPropriedade.h"
#include "Telefone.h"

#include <QDesktopServices>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>

namespace {

// Tab indices of the general, products and neighbours pages.
enum Pagina { Gerais = 0, Produtos = 1, Confrontantes = 2 };

void posicionaGrade(QTableView* grade, ModeloLista* modelo, qint64 id) {
    // Example: id 0 selects the first row; id 42 selects its row, or leaves the grid as it is when
    // 42 is not listed (localizaId below zero).
    const int linha = id > 0 ? modelo->localizaId(id) : 0;
    if (linha < 0 || modelo->rowCount() == 0)
        return;
    grade->selectionModel()->setCurrentIndex(modelo->index(std::max(0, linha), 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// An empty list gives 0; with no current cell, the first row's id is taken.
qint64 idDaGrade(QTableView* grade, ModeloLista* modelo) {
    if (modelo->rowCount() == 0)
        return 0;
    const QModelIndex i = grade->currentIndex();
    return modelo->id(i.isValid() ? i.row() : 0);
}

} // namespace

TFrmCadPropriedade::TFrmCadPropriedade(QWidget* parent)
    : JanelaEdicao(QStringLiteral("propriedades"), QStringLiteral("Cadastro de propriedades..."), parent),
      produtos_(new ModeloLista(this)), confrontantes_(new ModeloLista(this)) {
    setObjectName(QStringLiteral("FrmCadPropriedade"));
    produtos_->defineMemorizaColunas(true);
    confrontantes_->defineMemorizaColunas(true);
    montaPaginas();

    aoSair(QStringLiteral("CNPJ"), [this] {
        // saiCNPJ adjusts the value in the record; the box is then reloaded to show it.
        Propriedades::saiCNPJ(registro());
        ligacao(QStringLiteral("CNPJ"))->carrega();
    });
    for (const QString& telefone : {QStringLiteral("TEL"), QStringLiteral("CELULAR"), QStringLiteral("TEL2")})
        aoSair(telefone, [this, telefone] {
            // Each phone is rewritten with FormataTelefone and its box reloaded to show the
            // result.
            registro().define(telefone, FormataTelefone(registro().texto(telefone)));
            ligacao(telefone)->carrega();
        });
    // An empty masked postal code is stored as nothing, not as its separators.
    vincula({}, [this] {
        if (SoNumeros(registro().texto(QStringLiteral("CEP"))).isEmpty())
            registro().define(QStringLiteral("CEP"), QVariant());
        return true;
    });
    // F1 to F3 act on the products or the neighbours when their tab is showing.
    for (const int tecla : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3}) {
        // The shortcuts belong to this window, so they fire while it is active; teclaDePagina
        // ignores them on the general tab.
        auto* atalho = new QShortcut(QKeySequence(tecla), this);
        connect(atalho, &QShortcut::activated, this, [this, tecla] { teclaDePagina(tecla); });
    }
    resize(780, 560);
}

TFrmCadProdutoPropriedade* TFrmCadPropriedade::cadastroProduto() {
    if (!produto_) {
        // Made once, parented to this window and reused for every later product.
        produto_ = new TFrmCadProdutoPropriedade(this);
        // The neighbour grid's current id is read before the reload, so that grid keeps its row
        // while the product grid moves to the saved one.
        produto_->aoGravar = [this](qint64 id) { carregaListas(id, idDaGrade(gradeConfrontantes_, confrontantes_)); };
    }
    return produto_;
}

TFrmCadConfrontante* TFrmCadPropriedade::cadastroConfrontante() {
    if (!confrontante_) {
        confrontante_ = new TFrmCadConfrontante(this);
        confrontante_->aoGravar = [this](qint64 id) { carregaListas(idDaGrade(gradeProdutos_, produtos_), id); };
    }
    return confrontante_;
}

qint64 TFrmCadPropriedade::idPropriedade() const {
    // registro() is not const, hence the cast; the record is only read.
    const Registro& r = const_cast<TFrmCadPropriedade*>(this)->registro();
    // A row still being inserted has no id yet, so 0 is used and the lists query property 0.
    return r.estado() == Registro::Estado::Inserindo ? 0 : r.id();
}

void TFrmCadPropriedade::carregaListas(qint64 idProduto, qint64 idConfrontante) {
    const qint64 id = idPropriedade();
    // A database error is logged and the grids keep whatever the models hold; the column setup
    // below still runs.
    try {
        produtos_->defineConsulta(QStringLiteral("select * from citens_propriedade where idpropriedade=?"), {id});
        produtos_->defineColunas({{QStringLiteral("descricao"), QStringLiteral("Item / produto"), 360, false},
                                  {QStringLiteral("unidade"), QStringLiteral("Unidade / medida"), -1, false}});
        produtos_->atualiza();
        confrontantes_->defineConsulta(QStringLiteral("select * from divisas where idpropriedade=? order by descricao"),
                                       {id});
        confrontantes_->defineColunas({{QStringLiteral("descricao"), QStringLiteral("Nome / descrição"), -1, false}});
        confrontantes_->atualiza();
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmCadPropriedade"), QStringLiteral("ErroBanco"), e.texto()});
    }
    // Runs after the refresh, since the column count comes from the query; any column whose
    // defined width is 0 is hidden.
    for (QTableView* g : {gradeProdutos_, gradeConfrontantes_})
        for (int c = 0; c < g->model()->columnCount(); ++c)
            g->setColumnHidden(c, static_cast<ModeloLista*>(g->model())->colunas()[c].largura == 0);
    // The product description column is set to 360, the width given in its definition.
    gradeProdutos_->setColumnWidth(0, 360);
    // The default ids of 0, as in prepara, put each grid on its first row.
    posicionaGrade(gradeProdutos_, produtos_, idProduto);
    posicionaGrade(gradeConfrontantes_, confrontantes_, idConfrontante);
}

void TFrmCadPropriedade::prepara() {
    // Each showing starts on the general tab and reloads both lists for the current property.
    paginas_->setCurrentIndex(Gerais);
    carregaListas();
}

Resultado TFrmCadPropriedade::gravaNoMotor() {
    return Propriedades::grava(registro(), true);
}

void TFrmCadPropriedade::aposConfirmar(qint64 id) {
    // Uses the person id from the saved record, then passes the property id to the caller's
    // callback.
    Propriedades::renumeraSeries(registro().valor(QStringLiteral("IDPESSOA")).toLongLong());
    if (aoGravar)
        aoGravar(id);
}

void TFrmCadPropriedade::teclaDePagina(int tecla) {
    const int pagina = paginas_->currentIndex();
    // On the general tab the keys do nothing.
    if (pagina != Produtos && pagina != Confrontantes)
        return;
    const bool produtos = pagina == Produtos;
    switch (tecla) {
    case Qt::Key_F1:
        produtos ? NovoProduto() : NovoConfrontante();
        break;
    case Qt::Key_F2:
        produtos ? AlteraProduto() : AlteraConfrontante();
        break;
    // Only F1 to F3 are connected, so this branch is F3, delete.
    default:
        produtos ? ExcluiProduto() : ExcluiConfrontante();
        break;
    }
}

void TFrmCadPropriedade::NovoProduto() {
    // Products belong to a saved property: a new one is saved first.
    if (!Gravar())
        return;
    // A first save gives the property its id, so the lists are reloaded for it, each grid keeping
    // its current row.
    carregaListas(idDaGrade(gradeProdutos_, produtos_), idDaGrade(gradeConfrontantes_, confrontantes_));
    // Set just before novo(), so the new product is stamped with the saved id.
    cadastroProduto()->IdPropriedade = idPropriedade();
    cadastroProduto()->novo();
}

void TFrmCadPropriedade::AlteraProduto() {
    const qint64 id = idDaGrade(gradeProdutos_, produtos_);
    // With no product selected (id 0) nothing is saved; a failed property save also stops here.
    if (id <= 0 || !Gravar())
        return;
    cadastroProduto()->IdPropriedade = idPropriedade();
    cadastroProduto()->altera(id);
}

void TFrmCadPropriedade::ExcluiProduto() {
    const qint64 id = idDaGrade(gradeProdutos_, produtos_);
    if (id <= 0)
        return;
    try {
        // Lists are reloaded only when a deletion is reported; the product grid returns to its
        // first row and the neighbour grid keeps its own.
        if (Propriedades::excluiProduto(id))
            carregaListas(0, idDaGrade(gradeConfrontantes_, confrontantes_));
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmCadPropriedade"), QStringLiteral("ErroBanco"), e.texto()});
    }
}

void TFrmCadPropriedade::NovoConfrontante() {
    if (!Gravar())
        return;
    carregaListas(idDaGrade(gradeProdutos_, produtos_), idDaGrade(gradeConfrontantes_, confrontantes_));
    cadastroConfrontante()->IdPropriedade = idPropriedade();
    cadastroConfrontante()->novo();
}

void TFrmCadPropriedade::AlteraConfrontante() {
    const qint64 id = idDaGrade(gradeConfrontantes_, confrontantes_);
    if (id <= 0 || !Gravar())
        return;
    cadastroConfrontante()->IdPropriedade = idPropriedade();
    cadastroConfrontante()->altera(id);
}

void TFrmCadPropriedade::ExcluiConfrontante() {
    const qint64 id = idDaGrade(gradeConfrontantes_, confrontantes_);
    if (id <= 0)
        return;
    try {
        // Same as for products: the neighbour grid returns to its first row and the product grid
        // keeps its own.
        if (Propriedades::excluiConfrontante(id))
            carregaListas(idDaGrade(gradeProdutos_, produtos_), 0);
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmCadPropriedade"), QStringLiteral("ErroBanco"), e.texto()});
    }
}

void TFrmCadPropriedade::ExibeMapa() {
    auto* latitude = static_cast<QLineEdit*>(caixa(QStringLiteral("LATITUDE")));
    auto* longitude = static_cast<QLineEdit*>(caixa(QStringLiteral("LONGITUDE")));
    // What is typed counts, saved or not.
    const auto valor = [](QLineEdit* e) { return e->text().trimmed().isEmpty() ? QVariant() : QVariant(e->text()); };
    const ArquivoIni ini(sessao().arquivoConfig());
    // The address template comes from the settings file's "Propriedades" section, falling back to
    // Propriedades::modeloMapa().
    const QString modelo = ini.texto(QStringLiteral("Propriedades"), QStringLiteral("EnderecoMapa"), Propriedades::modeloMapa());
    const auto endereco = Propriedades::enderecoMapa(valor(latitude), valor(longitude), modelo);
    // When no address can be built, the cursor goes to the coordinate to correct: a latitude that
    // parses with magnitude 1 or more sends it to LONGITUDE, anything else to LATITUDE. Example:
    // "-23,5" parses as -23.5 and moves to LONGITUDE; "0,3" or plain text stays on LATITUDE.
    if (!endereco) {
        bool ok = false;
        // A comma decimal separator is accepted by turning it into a dot before parsing.
        const double lat = QString(latitude->text()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        focaCampo(ok && std::abs(lat) >= 1 ? QStringLiteral("LONGITUDE") : QStringLiteral("LATITUDE"));
        return;
    }
    const QUrl url(*endereco);
    // Only a web page is opened: the address comes from a settings file.
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        sessao().dialogos->informacao(QStringLiteral("O endereço do serviço de mapas informado nas configurações é inválido!"));
        return;
    }
    // The system's handler for http(s) addresses opens the page.
    QDesktopServices::openUrl(url);
}
