// The property editor's layout: its five tabs.
#include "TFrmCadPropriedade.h"

#include "Aparencia.h"
#include "CampoPesquisa.h"
#include "Dialogos.h"
#include "ModeloLista.h"
#include "PesquisasComuns.h"
#include "Registro.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using T = CampoCadastro::Tipo;

CampoCadastro texto(const char* campo, const char* rotulo, int tamanho) {
    return CampoCadastro::texto(QString::fromLatin1(campo), QString::fromUtf8(rotulo), tamanho);
}

} // namespace

// Builds a combo box bound to the record field `campo` that stores the chosen position as an
// integer. Because the position is what gets stored, reordering or inserting items in `itens`
// changes the meaning of rows already saved.
QComboBox* TFrmCadPropriedade::escolha(const QString& campo, const QStringList& itens, int padrao) {
    auto* c = new QComboBox(this);
    // The object name is "campo_" plus the lowercased field, so "PORTE" gives "campo_porte". This
    // matches the "campo_serie" name given to the series field.
    c->setObjectName(QStringLiteral("campo_") + campo.toLower());
    c->addItems(itens);
    // The position chosen is stored; an empty value shows (and none chosen stores) the new row's default.
    vincula(
        [this, c, campo, padrao] {
            const QVariant v = registro().valor(campo);
            // A stored value that does not fit the list also falls back to `padrao`. For example,
            // PORTE has three items, so a stored 5 or -1 shows index 2, "Não classificada".
            c->setCurrentIndex(v.isNull() || v.toInt() < 0 || v.toInt() >= c->count() ? padrao : v.toInt());
        },
        [this, c, campo, padrao] {
            // The saver always returns true, so this field itself never refuses the save.
            registro().define(campo, c->currentIndex() < 0 ? padrao : c->currentIndex());
            return true;
        });
    return c;
}

// Builds one list tab: Novo, Alterar and Excluir buttons above a grid that shows `modelo`. `grade`
// is an out-parameter, so the caller's member pointer (gradeProdutos_ or gradeConfrontantes_)
// receives the created view. `modelo` must already exist when this runs.
QWidget* TFrmCadPropriedade::montaLista(QTableView*& grade, ModeloLista* modelo, const QString& prefixo,
                                        const std::function<void()>& novo, const std::function<void()>& altera,
                                        const std::function<void()>& exclui) {
    auto* pagina = new QWidget;
    auto* l = new QVBoxLayout(pagina);
    auto* botoes = new QHBoxLayout;
    // The lambda captures the locals by reference, which is valid because it is only called within
    // this function. `connect` keeps its own copy of each `acao`.
    const auto botao = [&](const QString& texto, const QString& nome, QStyle::StandardPixmap icone,
                           const std::function<void()>& acao) {
        QPushButton* b = Aparencia::botao(texto, icone, pagina);
        // Object names join the prefix and the button name, for example "ProdutosNovo" or
        // "ConfrontantesExcluir"; the grid becomes "GradeProdutos".
        b->setObjectName(prefixo + nome);
        connect(b, &QPushButton::clicked, this, acao);
        botoes->addWidget(b);
    };
    botao(QStringLiteral("Novo [F1]"), QStringLiteral("Novo"), QStyle::SP_FileIcon, novo);
    botao(QStringLiteral("Alterar [F2]"), QStringLiteral("Alterar"), QStyle::SP_FileDialogDetailedView, altera);
    botao(QStringLiteral("Excluir [F3]"), QStringLiteral("Excluir"), QStyle::SP_TrashIcon, exclui);
    botoes->addStretch(1);
    grade = new QTableView(pagina);
    grade->setObjectName(QStringLiteral("Grade") + prefixo);
    Aparencia::configuraGrade(grade);
    grade->setModel(modelo);
    // Double-clicking a row does the same as the Alterar button.
    connect(grade, &QTableView::doubleClicked, this, altera);
    l->addLayout(botoes);
    l->addWidget(grade, 1);
    return pagina;
}

// Adds the tabs in this order: Dados gerais, Produtos, Confrontantes, Dados complementares and
// Localização, at indexes 0 to 4. fixaOrdem is called only after every tab's widgets exist.
void TFrmCadPropriedade::montaPaginas() {
    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("PageControl1"));

    auto* gerais = new QWidget;
    auto* g = grade(gerais);
    // The series is display-only: it is read-only, takes no focus and is bound here only with a
    // loader that copies SERIE from the record.
    serie_ = new QLineEdit(this);
    serie_->setObjectName(QStringLiteral("campo_serie"));
    serie_->setReadOnly(true);
    serie_->setFocusPolicy(Qt::NoFocus);
    serie_->setAlignment(Qt::AlignRight);
    // The width fits six digits plus 16 px of margin. For example, if '0' is 7 px wide, the field
    // is 7*6+16 = 58 px.
    serie_->setFixedWidth(serie_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 6 + 16);
    vincula([this] { serie_->setText(registro().texto(QStringLiteral("SERIE"))); });
    // The cursor starts in the agency's code.
    poe(g, 0, 2, texto("codigo", "Cód. propriedade (IMA):", 20));
    // The series label and field take columns 0 and 1 of row 0, left of the code field placed at
    // column 2.
    auto* rotuloSerie = new QLabel(QStringLiteral("Série:"), this);
    rotuloSerie->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(rotuloSerie, 0, 0);
    g->addWidget(serie_, 0, 1);
    poe(g, 1, 0, texto("nome", "Nome:", 100), 3);
    poe(g, 2, 0, texto("razao", "Razão social:", 100), 3);
    // The cast relies on `poe` returning the QLineEdit it created for a text field; the same holds
    // for the phone fields below.
    soDigitos(static_cast<QLineEdit*>(poe(g, 3, 0, texto("cnpj", "CNPJ:", 18))));
    poe(g, 3, 2, texto("inss", "INSS:", 20));
    poeWidget(g, 4, 0, QStringLiteral("Área (ha):"), campoDecimal(QStringLiteral("AREA"), 4), 1, QStringLiteral("AREA"));
    poe(g, 4, 2, CampoCadastro::de(T::Inteiro, QStringLiteral("colaboradores"), QStringLiteral("Colaboradores:")));
    poe(g, 5, 0, texto("caepf", "CAEPF:", 20));
    poe(g, 6, 0, texto("endereco", "Endereço:", 50), 3);
    poe(g, 7, 0, texto("numero", "Número:", 10));
    poe(g, 7, 2, texto("complemento", "Complemento:", 50));
    poe(g, 8, 0, texto("bairro", "Bairro:", 50));
    CampoCadastro cep = texto("cep", "CEP:", 10);
    // In the Qt input mask, each 9 takes one digit and '_' shows the empty positions, so the field
    // accepts the form 12.345-678.
    cep.mascara = QStringLiteral("99.999-999;_");
    poe(g, 8, 2, cep);
    CampoPesquisa* cidade = pesquisa(QStringLiteral("CODCIDADE"), PesquisasComuns::textoCidade, PesquisasComuns::cidades);
    poeWidget(g, 9, 0, QStringLiteral("Cidade:"), cidade, 3, QStringLiteral("CODCIDADE"));
    // Each tuple gives field, label, row and column. Telefone and Celular share row 10, Tel.
    // contato goes on row 11, and all three are digit-only text fields of size 20.
    for (const auto& [campo, rotulo, linha, coluna] :
         {std::tuple{"tel", "Telefone:", 10, 0}, {"celular", "Celular:", 10, 2}, {"tel2", "Tel. contato:", 11, 0}})
        soDigitos(static_cast<QLineEdit*>(poe(g, linha, coluna, texto(campo, rotulo, 20))));
    g->setColumnStretch(3, 1);
    // Row 12 lies just past the last used row (11). Stretching it keeps the fields packed at the
    // top.
    g->setRowStretch(12, 1);
    paginas_->addTab(gerais, QStringLiteral("Dados gerais"));

    // The list pages run the member actions through lambdas, so each button and double-click calls
    // the current NovoProduto, AlteraConfrontante and so on.
    paginas_->addTab(montaLista(gradeProdutos_, produtos_, QStringLiteral("Produtos"), [this] { NovoProduto(); },
                                [this] { AlteraProduto(); }, [this] { ExcluiProduto(); }),
                     QStringLiteral("Produtos"));
    paginas_->addTab(montaLista(gradeConfrontantes_, confrontantes_, QStringLiteral("Confrontantes"),
                                [this] { NovoConfrontante(); }, [this] { AlteraConfrontante(); },
                                [this] { ExcluiConfrontante(); }),
                     QStringLiteral("Confrontantes"));

    auto* complementares = new QWidget;
    auto* gc = grade(complementares);
    poe(gc, 0, 0, texto("nirf", "NIRF:", 20));
    poe(gc, 0, 2, texto("incra", "INCRA:", 20));
    poe(gc, 1, 0, texto("ie", "Inscrição Estadual:", 20));
    poe(gc, 1, 2, texto("ima", "Cód. Produtor (IMA):", 20));
    const QString naturezas = QStringLiteral("tipo_natureza_juridica");
    // The first lambda turns a stored value into display text, the second fills the search list,
    // and the third maps a chosen id to the code that is stored in CODNATUREZA.
    CampoPesquisa* natureza = pesquisa(
        QStringLiteral("CODNATUREZA"), [naturezas](const QVariant& c) { return PesquisasComuns::textoCodigo(naturezas, c); },
        [](Localizacao& loc) {
            loc.ConsultaLista = QStringLiteral("select id, codigo as \"Código\", Descricao as \"Natureza jurídica\" from "
                                               "tipo_natureza_juridica order by descricao");
            // `Campo` names the column by its alias in the query above, so the two strings must
            // stay identical; the same applies to "CNAE" below.
            loc.Campo = QStringLiteral("Natureza jurídica");
            return true;
        },
        [naturezas](qint64 id) { return PesquisasComuns::codigoDoId(naturezas, id); });
    poeWidget(gc, 2, 0, QStringLiteral("Natureza jurídica:"), natureza, 3, QStringLiteral("CODNATUREZA"));
    const QString cnaes = QStringLiteral("cnae");
    CampoPesquisa* cnae = pesquisa(
        QStringLiteral("CODCNAE"), [cnaes](const QVariant& c) { return PesquisasComuns::textoCodigo(cnaes, c); },
        [](Localizacao& loc) {
            loc.ConsultaLista =
                QStringLiteral("select id, codigo as \"Código\", Descricao as \"CNAE\" from cnae order by descricao");
            loc.Campo = QStringLiteral("CNAE");
            return true;
        },
        [cnaes](qint64 id) { return PesquisasComuns::codigoDoId(cnaes, id); });
    poeWidget(gc, 3, 0, QStringLiteral("CNAE:"), cnae, 3, QStringLiteral("CODCNAE"));
    poe(gc, 4, 0, texto("proprietarios", "Proprietários:", 250), 3);
    // Porte defaults to index 2, "Não classificada". SIMPLES and PAT default to index 1, "Não".
    poeWidget(gc, 5, 0, QStringLiteral("Porte:"),
              escolha(QStringLiteral("PORTE"),
                      {QStringLiteral("Microempresa"), QStringLiteral("Pequeno porte"), QStringLiteral("Não classificada")},
                      2),
              1, QStringLiteral("PORTE"));
    const QStringList simNao{QStringLiteral("Sim"), QStringLiteral("Não")};
    poeWidget(gc, 6, 0, QStringLiteral("Optante pelo SIMPLES:"), escolha(QStringLiteral("SIMPLES"), simNao, 1), 1,
              QStringLiteral("SIMPLES"));
    poeWidget(gc, 7, 0, QStringLiteral("Participa do PAT:"), escolha(QStringLiteral("PAT"), simNao, 1), 1,
              QStringLiteral("PAT"));
    gc->setColumnStretch(3, 1);
    gc->setRowStretch(8, 1);
    paginas_->addTab(complementares, QStringLiteral("Dados complementares"));

    auto* localizacao = new QWidget;
    auto* gl = grade(localizacao);
    poeWidget(gl, 0, 0, QStringLiteral("Latitude:"), campoDecimal(QStringLiteral("LATITUDE"), 8, true), 1,
              QStringLiteral("LATITUDE"));
    poeWidget(gl, 1, 0, QStringLiteral("Longitude:"), campoDecimal(QStringLiteral("LONGITUDE"), 8, true), 1,
              QStringLiteral("LONGITUDE"));
    mapa_ = Aparencia::botao(QStringLiteral("Exibir"), QStyle::SP_DirIcon, this);
    mapa_->setObjectName(QStringLiteral("BtnExibirMapa"));
    mapa_->setToolTip(QStringLiteral("Exibir a localização da propriedade no mapa"));
    connect(mapa_, &QPushButton::clicked, this, &TFrmCadPropriedade::ExibeMapa);
    gl->addWidget(mapa_, 2, 1, Qt::AlignLeft);
    // The hint is disabled only so that it is drawn greyed out.
    auto* dica = new QLabel(QStringLiteral("Coordenadas em graus decimais (por exemplo -19,9167 e -43,9345)."), this);
    dica->setEnabled(false);
    gl->addWidget(dica, 3, 0, 1, 3);
    gl->setColumnStretch(2, 1);
    gl->setRowStretch(4, 1);
    paginas_->addTab(localizacao, QStringLiteral("Localização"));

    corpo()->addWidget(paginas_, 1);
    fixaOrdem();
}
