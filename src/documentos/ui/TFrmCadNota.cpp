/*
 * Builds the note edit dialog bound to the "notas" table, with three tabs: note data with its item
 * grid, observations, and delivery address. Most editors are tied to fields by show and store
 * lambdas. The sender, recipient and vehicle lookups instead pass their choices to Notas::aplica*
 * functions, which set several fields at once. The total is read from the database and is not
 * editable. A note with STATUS 9 is locked each time the dialog is prepared. Item lines are edited
 * in a TFrmCadItemNota dialog, and every change reloads both the grid and the total.
 */
#include "TFrmCadNota.h"

#include "Auditoria.h"
#include "CampoPesquisa.h"
#include "Dialogos.h"
#include "Dinheiro.h"
#include "Erro.h"
#include "Funcoes.h"
#include "GanchosNotas.h"
#include "GanchosTelas.h"
#include "GradeFilhos.h"
#include "ItensNota.h"
#include "Notas.h"
#include "PesquisasComuns.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmCadItemNota.h"
#include "TFrmCadPropriedade.h"
#include "TFrmPessoas.h"
#include "TFrmPropriedades.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kPessoas = QStringLiteral(
    "select id, ccodigo as \"Código\", nome as \"Nome\", (case when upper(associado)='TRUE' then 'Sim' else "
    "'Não' end) "
    "as \"Associado\", rg as \"RG/Inscrição\", cidade as \"Cidade\", endereco as \"Endereço\" from cpessoas "
    "where status=1 order by nome");

// The query must return code and name as its first two columns and take the id as its only
// parameter. The result is "code name", trimmed, or empty when there is no row.
QString codigoNome(const QString& sql, const QVariant& id) {
    QSqlQuery q = Sql::executa(sql, {id});
    return q.next() ? q.value(0).toString().trimmed() + QLatin1Char(' ') + q.value(1).toString().trimmed()
                    : QString();
}

QString textoPessoa(const QVariant& id) {
    return codigoNome(QStringLiteral("select ccodigo, nome from cpessoas where id=?"), id);
}

// The result is "cfop-digito descricao", for example cfop "10", digito "2" and descricao "X" give
// "10-2 X". When both codes are empty only the description is shown. If just one of them is empty,
// its separator still appears, as in "-2 X".
QString textoNatureza(const QVariant& id) {
    QSqlQuery q =
        Sql::executa(QStringLiteral("select cfop, digito, descricao from tipo_natureza where id=?"), {id});
    if (!q.next())
        return {};
    const QString cfop = q.value(0).toString().trimmed();
    const QString digito = q.value(1).toString().trimmed();
    const QString descricao = q.value(2).toString().trimmed();
    if (cfop.isEmpty() && digito.isEmpty())
        return descricao;
    return cfop + QLatin1Char('-') + digito + QLatin1Char(' ') + descricao;
}

QString textoFornecedor(const QVariant& id) {
    return codigoNome(QStringLiteral("select ccodigo, nome from cfornecedores where id=?"), id);
}

QString textoVeiculo(const QVariant& id) {
    return codigoNome(QStringLiteral("select ccodigo, placa from cveiculos where id=?"), id);
}

// "code name / property"; without property, "code name".
QString textoRemetente(const QVariant& idPessoa, const QVariant& idPropriedade) {
    const QString pessoa = textoPessoa(idPessoa);
    // A null property id is replaced by 0. The name is found only when the property belongs to
    // that same person.
    const QString propriedade =
        Sql::valor(
            QStringLiteral("select (case when trim(nome)='' then razao else nome end) from propriedades "
                           "where id=? and idpessoa=?"),
            {idPropriedade.isNull() ? QVariant(0) : idPropriedade, idPessoa})
            .toString()
            .trimmed();
    // If the person is not found, the text is empty even when a property name was found.
    return pessoa.isEmpty() || propriedade.isEmpty() ? pessoa : pessoa + QStringLiteral(" / ") + propriedade;
}

// Same as the other person lookups, but the empty-list message is chosen by the caller; it always
// returns true.
bool consultaPessoas(Localizacao& loc, const QString& sql, const QString& vazio) {
    loc.ConsultaLista = sql;
    loc.Campo = QStringLiteral("Nome");
    loc.MensagemVazio = vazio;
    return true;
}

} // namespace

// Tab 0 is the note tab. prepara returns to it, and travaFechada locks the tabs from index 1 on.
TFrmCadNota::TFrmCadNota(QWidget* parent)
    : JanelaEdicao(QStringLiteral("notas"), QStringLiteral("Cadastro de notas fiscais..."), parent) {
    setObjectName(QStringLiteral("FrmCadNota"));
    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("PageControl1"));
    paginas_->addTab(paginaNota(), QStringLiteral("Nota fiscal"));
    paginas_->addTab(paginaObservacoes(), QStringLiteral("Observações"));
    paginas_->addTab(paginaEndereco(), QStringLiteral("Endereço de entrega"));
    corpo()->addWidget(paginas_, 1);
    fixaOrdem();
    defineFocoInicial(caixa(QStringLiteral("numero")));
    resize(980, 760);
}

// The fields sit in dados_, apart from the item grid, so a closed note can disable the fields
// while the grid is locked through its own habilita.
QWidget* TFrmCadNota::paginaNota() {
    using T = CampoCadastro::Tipo;
    auto* pagina = new QWidget(this);
    auto* lp = new QVBoxLayout(pagina);
    dados_ = new QWidget(pagina);
    QGridLayout* g = grade(dados_);
    g->setContentsMargins(0, 0, 0, 0);
    lp->addWidget(dados_);

    poe(g, 0, 0, CampoCadastro::de(T::Inteiro, QStringLiteral("numero"), QStringLiteral("Número:")));
    // The stored letter comes back padded and in any case: anything but "E" is an exit.
    auto* tipo = new QComboBox(this);
    tipo->setObjectName(QStringLiteral("campo_tipo"));
    tipo->addItems({QStringLiteral("Entrada"), QStringLiteral("Saída")});
    vincula(
        [this, tipo] {
            tipo->setCurrentIndex(
                registro().texto(QStringLiteral("TIPO")).trimmed().toUpper() == QLatin1String("E") ? 0 : 1);
        },
        [this, tipo] {
            // Index 0 is stored as "E" and every other index as "S".
            registro().define(QStringLiteral("TIPO"),
                              tipo->currentIndex() == 0 ? QStringLiteral("E") : QStringLiteral("S"));
            return true;
        });
    poeWidget(g, 0, 2, QStringLiteral("Tipo:"), tipo, 1, QStringLiteral("TIPO"));
    poe(g, 0, 4, CampoCadastro::de(T::Data, QStringLiteral("emissao"), QStringLiteral("Emissão:")));

    // This uses the same mask and width as a date-time box, but storing works differently. A box
    // with no digits stores null and returns true. Text that does not convert to a valid date
    // shows a message, moves the focus to SAIDA and returns false.
    saida_ = new QLineEdit(this);
    saida_->setObjectName(QStringLiteral("campo_saida"));
    saida_->setInputMask(QStringLiteral("99/99/9999 99:99;_"));
    saida_->setFixedWidth(saida_->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00")) + 24);
    vincula(
        [this] {
            const QDateTime dh = registro().valor(QStringLiteral("SAIDA")).toDateTime();
            saida_->setText(dh.isValid() ? dh.toString(QStringLiteral("dd/MM/yyyy hh:mm")) : QString());
        },
        [this] {
            if (SoNumeros(saida_->text()).isEmpty()) {
                registro().define(QStringLiteral("SAIDA"), QVariant());
                return true;
            }
            const std::optional<QDateTime> dh = ConverteDataHora(saida_->text());
            if (!dh || !dh->isValid()) {
                sessao().dialogos->informacao(QStringLiteral("\"") + saida_->text() +
                                              QStringLiteral("\" não é uma data válida!"));
                focaCampo(QStringLiteral("SAIDA"));
                return false;
            }
            registro().define(QStringLiteral("SAIDA"), *dh);
            return true;
        });
    poeWidget(g, 1, 0, QStringLiteral("Saída:"), saida_, 1, QStringLiteral("SAIDA"));

    // Campo is given "Descrição" only when it is empty, so a column chosen earlier is kept.
    natureza_ = pesquisa(QStringLiteral("IDNATUREZA"), textoNatureza, [](Localizacao& loc) {
        loc.ConsultaLista =
            QStringLiteral("select id, cfop as CFOP, digito as \"Dígito\", descricao as \"Descrição\" "
                           "from tipo_natureza order by descricao");
        if (loc.Campo.isEmpty())
            loc.Campo = QStringLiteral("Descrição");
        loc.MensagemVazio = QStringLiteral("Não existem tipos de natureza cadastrados!");
        return true;
    });
    poeWidget(g, 1, 2, QStringLiteral("Natureza:"), natureza_, 3, QStringLiteral("IDNATUREZA"));

    poe(g, 2, 0, CampoCadastro::texto(QStringLiteral("responsavel"), QStringLiteral("Responsável:"), 100), 3);
    poe(g, 2, 4, CampoCadastro::texto(QStringLiteral("certificado"), QStringLiteral("Certificado:"), 50));

    // The sender lookup is created without a record field: it is only displayed through vincula,
    // and its fields are written by the Notas functions.
    remetente_ = new CampoPesquisa(QStringLiteral("campo_idremetente"), this);
    remetente_->prepara = [](Localizacao& loc) {
        return consultaPessoas(loc, Notas::consultaRemetentes(),
                               QStringLiteral("Não existem pessoas cadastradas!"));
    };
    // The row gives the property id and the person's id, in that order, which is the order
    // escolheRemetente expects.
    remetente_->escolhidaLinha = [this](const Localizacao& loc) {
        escolheRemetente(loc.IdSelecionado, loc.Id2Selecionado);
    };
    remetente_->adicionaBotao(QStringLiteral("BtnCadastrarRemetente"), QStringLiteral("+"),
                              QStringLiteral("Cadastrar remetente"), [this] { cadastraRemetente(); });
    // This binding has no store lambda, so nothing is written back from this box. It shows "person
    // / property" from two fields.
    vincula([this] {
        remetente_->mostra(textoRemetente(registro().valor(QStringLiteral("IDREMETENTE")),
                                          registro().valor(QStringLiteral("IDPROPRIEDADE"))));
    });
    poeWidget(g, 3, 0, QStringLiteral("Remetente / propriedade:"), remetente_, 5,
              QStringLiteral("IDREMETENTE"));

    destinatario_ = new CampoPesquisa(QStringLiteral("campo_iddestinatario"), this);
    destinatario_->prepara = [](Localizacao& loc) {
        return consultaPessoas(loc, kPessoas, QStringLiteral("Não existem pessoas cadastradas!"));
    };
    // The recipient choice gives a single person id, which escolheDestinatario uses to fill the
    // recipient and the address.
    destinatario_->escolhido = [this](qint64 id) { escolheDestinatario(id); };
    destinatario_->adicionaBotao(QStringLiteral("BtnCadastrarDestinatario"), QStringLiteral("+"),
                                 QStringLiteral("Cadastrar destinatário"), [this] {
                                     // NovaPessoa's id becomes nullopt when it is zero or less, so
                                     // cadastra leaves the field unchanged.
                                     cadastra(QStringLiteral("IDDESTINATARIO"), destinatario_, [] {
                                         const qint64 id = TFrmPessoas::instancia().NovaPessoa();
                                         return id > 0 ? std::optional<qint64>(id) : std::nullopt;
                                     });
                                 });
    vincula(
        [this] { destinatario_->mostra(textoPessoa(registro().valor(QStringLiteral("IDDESTINATARIO")))); });
    poeWidget(g, 4, 0, QStringLiteral("Destinatário:"), destinatario_, 5, QStringLiteral("IDDESTINATARIO"));

    // Places a decimal editor spanning one column, bound to the record field of the same name,
    // with the given number of decimal places.
    const auto decimal = [this, g](int linha, int coluna, const QString& rotulo, const QString& campo,
                                   int casas) {
        poeWidget(g, linha, coluna, rotulo, campoDecimal(campo, casas), 1, campo);
    };
    decimal(5, 0, QStringLiteral("Valor do ICMS da operação:"), QStringLiteral("VALORICMSOPERACAO"), 2);
    decimal(5, 2, QStringLiteral("Base de cálculo do ICMS da ST-operação:"),
            QStringLiteral("BASEICMSOPERACAO"), 2);
    decimal(5, 4, QStringLiteral("Valor do frete:"), QStringLiteral("VALORFRETE"), 2);
    poe(g, 6, 0,
        CampoCadastro::de(T::Dinheiro, QStringLiteral("valorseguro"), QStringLiteral("Valor do seguro:")));
    decimal(6, 2, QStringLiteral("Valor do ICMS do frete:"), QStringLiteral("VALORICMSFRETE"), 2);
    poe(g, 6, 4,
        CampoCadastro::de(T::Dinheiro, QStringLiteral("credito"), QStringLiteral("Crédito do ICMS:")));
    poe(g, 7, 0, CampoCadastro::de(T::Data, QStringLiteral("recolhimento"), QStringLiteral("Recolhimento:")));
    poe(g, 7, 2,
        CampoCadastro::texto(QStringLiteral("obsrecolhimento"),
                             QStringLiteral("Observações sobre o recolhimento:"), 250),
        3);

    fornecedor_ = pesquisa(QStringLiteral("IDFORNECEDOR"), textoFornecedor, [](Localizacao& loc) {
        loc.ConsultaLista =
            QStringLiteral("select id, ccodigo as \"Código\", nome as \"Nome\", cnpj as \"CNPJ\", "
                           "cidade as \"Cidade\" from cfornecedores where status=1 order by nome");
        loc.Campo = QStringLiteral("Nome");
        loc.MensagemVazio = QStringLiteral("Não existem fornecedores (transportadoras) cadastradas!");
        return true;
    });
    // Clearing stores 0 in IDFORNECEDOR rather than null, and blanks the text.
    fornecedor_->limpa = [this] { limpa(QStringLiteral("IDFORNECEDOR"), fornecedor_); };
    QToolButton* novoFornecedor = fornecedor_->adicionaBotao(
        QStringLiteral("BtnCadastrarTransportadora"), QStringLiteral("+"),
        QStringLiteral("Cadastrar transportadora"),
        [this] { cadastra(QStringLiteral("IDFORNECEDOR"), fornecedor_, ganchosNotas().cadastraFornecedor); });
    // The button is enabled only when a hook exists; cadastra checks for an empty hook as well.
    novoFornecedor->setEnabled(bool(ganchosNotas().cadastraFornecedor));
    poeWidget(g, 8, 0, QStringLiteral("Fornecedor / transportadora:"), fornecedor_, 5,
              QStringLiteral("IDFORNECEDOR"));

    // The vehicle list query comes from Notas::consultaVeiculos and is searched on "Placa". The
    // selected row gives the vehicle id and a second id that escolheVeiculo passes on as the
    // driver.
    veiculo_ = new CampoPesquisa(QStringLiteral("campo_idveiculo"), this);
    veiculo_->prepara = [](Localizacao& loc) {
        loc.ConsultaLista = Notas::consultaVeiculos();
        loc.Campo = QStringLiteral("Placa");
        loc.MensagemVazio = QStringLiteral("Não existem veículos cadastrados!");
        return true;
    };
    veiculo_->escolhidaLinha = [this](const Localizacao& loc) {
        escolheVeiculo(loc.IdSelecionado, loc.Id2Selecionado);
    };
    veiculo_->limpa = [this] { limpa(QStringLiteral("IDVEICULO"), veiculo_); };
    QToolButton* novoVeiculo = veiculo_->adicionaBotao(
        QStringLiteral("BtnCadastrarVeiculo"), QStringLiteral("+"), QStringLiteral("Cadastrar veículo"),
        [this] { cadastra(QStringLiteral("IDVEICULO"), veiculo_, ganchosNotas().cadastraVeiculo); });
    novoVeiculo->setEnabled(bool(ganchosNotas().cadastraVeiculo));
    vincula([this] { veiculo_->mostra(textoVeiculo(registro().valor(QStringLiteral("IDVEICULO")))); });
    poeWidget(g, 9, 0, QStringLiteral("Veículo:"), veiculo_, 1, QStringLiteral("IDVEICULO"));

    condutor_ = pesquisa(QStringLiteral("IDCONDUTOR"), textoPessoa, [](Localizacao& loc) {
        return consultaPessoas(
            loc,
            QStringLiteral("select id, ccodigo as \"Código condutor\", nome as \"Nome\", cidade as "
                           "\"Cidade\" from cpessoas where status=1 order by nome"),
            QStringLiteral("Não existem condutores cadastrados!"));
    });
    // Clearing the driver stores 0, as for the supplier and the vehicle.
    condutor_->limpa = [this] { limpa(QStringLiteral("IDCONDUTOR"), condutor_); };
    condutor_->adicionaBotao(QStringLiteral("BtnCadastrarCondutor"), QStringLiteral("+"),
                             QStringLiteral("Cadastrar condutor"), [this] {
                                 cadastra(QStringLiteral("IDCONDUTOR"), condutor_, [] {
                                     const qint64 id = TFrmPessoas::instancia().NovaPessoa();
                                     return id > 0 ? std::optional<qint64>(id) : std::nullopt;
                                 });
                             });
    poeWidget(g, 9, 2, QStringLiteral("Condutor:"), condutor_, 3, QStringLiteral("IDCONDUTOR"));

    // The position in the box is the stored value: 0 not given, 1 the sender, 2 the recipient.
    auto* frete = new QComboBox(this);
    frete->setObjectName(QStringLiteral("campo_idtipofrete"));
    frete->addItems({QString(), QStringLiteral("Remetente"), QStringLiteral("Destinatário")});
    vincula(
        [this, frete] {
            // A stored value outside 0 to 2 shows the blank entry. Because a null value converts
            // to 0, a null also shows blank, and saving then writes 0.
            const int i = registro().valor(QStringLiteral("IDTIPOFRETE")).toInt();
            frete->setCurrentIndex(i >= 0 && i < frete->count() ? i : 0);
        },
        [this, frete] {
            registro().define(QStringLiteral("IDTIPOFRETE"), frete->currentIndex());
            return true;
        });
    poeWidget(g, 10, 0, QStringLiteral("Frete por conta do:"), frete, 1, QStringLiteral("IDTIPOFRETE"));
    poe(g, 10, 2, CampoCadastro::texto(QStringLiteral("frete"), QStringLiteral("Frete número:"), 30));
    poe(g, 10, 4, CampoCadastro::texto(QStringLiteral("exercicio"), QStringLiteral("Exercício:"), 10));
    poe(g, 11, 0, CampoCadastro::texto(QStringLiteral("especie"), QStringLiteral("Espécie:"), 50));
    poe(g, 11, 2, CampoCadastro::texto(QStringLiteral("marca"), QStringLiteral("Marca:"), 50));
    decimal(11, 4, QStringLiteral("Peso Bruto:"), QStringLiteral("PESOB"), 3);
    decimal(12, 0, QStringLiteral("Peso Líquido:"), QStringLiteral("PESOL"), 3);

    // The total belongs to the database, which sums the items.
    valor_ = new QLineEdit(this);
    valor_->setObjectName(QStringLiteral("campo_valor"));
    valor_->setReadOnly(true);
    valor_->setFocusPolicy(Qt::NoFocus);
    valor_->setAlignment(Qt::AlignRight);
    // The width is sixteen digit widths plus 16 pixels.
    valor_->setFixedWidth(valor_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 16 + 16);
    // This is a load-only binding: the total is refreshed whenever the record is shown.
    vincula([this] { mostraTotal(); });
    auto* rotuloValor = new QLabel(QStringLiteral("Valor total:"), this);
    rotuloValor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(rotuloValor, 12, 4);
    g->addWidget(valor_, 12, 5);
    g->setColumnStretch(3, 1);

    itens_ = new GradeFilhos(QStringLiteral("Itens"), QStringLiteral("Adicionar [F1]"),
                             {{QStringLiteral("ccodigo"), QStringLiteral("Código"), 80, false},
                              {QStringLiteral("descricao"), QStringLiteral("Descrição"), 300, false},
                              {QStringLiteral("quantidade"), QStringLiteral("Quantidade"), 90, false},
                              {QStringLiteral("valor"), QStringLiteral("Valor"), 90, true},
                              {QStringLiteral("aliquota"), QStringLiteral("Alíquota"), 80, false}},
                             this);
    // The grid's add, change and delete actions run the item methods below.
    itens_->novo = [this] { AdicionarItem(); };
    itens_->altera = [this] { AlterarItem(); };
    itens_->exclui = [this] { ExcluirItem(); };
    lp->addWidget(new QLabel(QStringLiteral(" Itens da nota: "), pagina));
    lp->addWidget(itens_, 1);
    return pagina;
}

QWidget* TFrmCadNota::paginaObservacoes() {
    auto* pagina = new QWidget(this);
    QGridLayout* g = grade(pagina);
    poe(g, 0, 0,
        CampoCadastro::de(CampoCadastro::Tipo::Memo, QStringLiteral("obs"), QStringLiteral("Observações:")));
    // The observations memo's row stretches, so it fills the tab.
    g->setRowStretch(0, 1);
    return pagina;
}

QWidget* TFrmCadNota::paginaEndereco() {
    auto* pagina = new QWidget(this);
    QGridLayout* g = grade(pagina);
    poe(g, 0, 0, CampoCadastro::texto(QStringLiteral("endereco"), QStringLiteral("Endereço:"), 50), 3);
    poe(g, 1, 0, CampoCadastro::texto(QStringLiteral("numeroendereco"), QStringLiteral("Número:"), 10));
    poe(g, 1, 2, CampoCadastro::texto(QStringLiteral("complemento"), QStringLiteral("Complemento:"), 50));
    poe(g, 2, 0, CampoCadastro::texto(QStringLiteral("bairro"), QStringLiteral("Bairro:"), 50), 3);
    // cidade_ is kept as a member because escolheDestinatario rewrites its text after filling the
    // address.
    cidade_ = pesquisa(QStringLiteral("CODCIDADE"), &PesquisasComuns::textoCidade, &PesquisasComuns::cidades);
    cidade_->digitosAbrem = false;
    poeWidget(g, 3, 0, QStringLiteral("Cidade:"), cidade_, 3, QStringLiteral("CODCIDADE"));
    poe(g, 4, 0, CampoCadastro::texto(QStringLiteral("cep"), QStringLiteral("CEP:"), 10));
    g->setColumnStretch(3, 1);
    g->setRowStretch(5, 1);
    return pagina;
}

// The item dialog is created on first use and kept. aoNovo reads the note id when a line is added,
// so a note saved just before gets its new id.
TFrmCadItemNota* TFrmCadNota::cadastroItem() {
    if (!item_) {
        item_ = new TFrmCadItemNota(this);
        item_->aoNovo = [this](Registro& r) { ItensNota::preparaNovo(r, registro().id()); };
    }
    return item_;
}

bool TFrmCadNota::editando() const {
    // const_cast lets this const method call registro().
    const Registro::Estado e = const_cast<TFrmCadNota*>(this)->registro().estado();
    return e == Registro::Estado::Inserindo || e == Registro::Estado::Editando;
}

// A note is locked only when it is being edited and its STATUS is 9; a note being inserted is
// never locked. The grid is reloaded before the lock is applied.
void TFrmCadNota::prepara() {
    paginas_->setCurrentIndex(0);
    recarregaItens();
    const bool fechada = registro().estado() == Registro::Estado::Editando &&
                         registro().valor(QStringLiteral("STATUS")).toInt() == 9;
    travaFechada(fechada);
    if (fechada)
        sessao().dialogos->informacao(
            QStringLiteral("A nota atual foi fechada e não poderá sofrer alterações!"));
}

// The first tab itself stays enabled; on it, only the dados_ fields and the item grid are locked.
// The confirm button and every later tab are locked as well.
void TFrmCadNota::travaFechada(bool fechada) {
    botaoConfirma()->setEnabled(!fechada);
    itens_->habilita(!fechada);
    dados_->setEnabled(!fechada);
    for (int i = 1; i < paginas_->count(); ++i)
        paginas_->widget(i)->setEnabled(!fechada);
}

void TFrmCadNota::done(int r) {
    // The widgets are unlocked before the dialog closes; prepara applies the lock again from the
    // next record.
    travaFechada(false);
    itens_->fecha();
    JanelaEdicao::done(r);
}

Resultado TFrmCadNota::gravaNoMotor() {
    return Notas::grava(registro(), false);
}

void TFrmCadNota::recarregaItens() {
    const qint64 id = registro().estado() == Registro::Estado::Inserindo ? -1 : registro().id();
    itens_->carrega(Notas::consultaItens(id));
}

void TFrmCadNota::mostraTotal() {
    // A note being inserted, or one with no positive id, shows 0. A null total from the database
    // also shows as 0. The value is formatted with the session's number of monetary decimal
    // places.
    const qint64 id = registro().estado() == Registro::Estado::Inserindo ? 0 : registro().id();
    const QVariant v =
        id > 0 ? Sql::valor(QStringLiteral("select valor from notas where id=?"), {id}) : QVariant(0);
    valor_->setText(Dinheiro::deValor(v.isNull() ? QVariant(0) : v).formata(sessao().DecimaisMonetarios));
}

// This does nothing outside insert or edit mode. A row without a property (id zero or less)
// returns at once when the person's id is also zero or less. Otherwise the user is asked, and a
// new property can be registered for that person, as in the GTA dialog; only a saved property is
// used. The display changes only when aplicaPropriedade returns a non-empty text.
void TFrmCadNota::escolheRemetente(qint64 idPropriedade, qint64 idPessoa) {
    if (!editando())
        return;
    if (idPropriedade <= 0) {
        if (idPessoa <= 0 || !sessao().dialogos->pergunta(
                                 QStringLiteral("Não existem propriedades cadastradas para a pessoa "
                                                "selecionada!\r\n\r\nGostaria de cadastrar uma propriedade "
                                                "agora?"),
                                 QStringLiteral("Confirmação"), true))
            return;
        sessao().contexto.IdPessoaAtual = idPessoa;
        TFrmPropriedades* lista = TFrmPessoas::instancia().janelaPropriedades();
        lista->IdPessoa = idPessoa;
        lista->NomePessoa =
            Sql::valor(QStringLiteral("select nome from cpessoas where id=?"), {idPessoa}).toString();
        TFrmCadPropriedade* c = lista->cadastro();
        c->novo();
        if (!c->gravou())
            return;
        idPropriedade = c->registro().id();
    }
    const QString texto = Notas::aplicaPropriedade(registro(), idPropriedade);
    if (!texto.isEmpty())
        remetente_->mostra(texto);
}

// An id of zero or less from NovaPessoa means no person was created, and the sender is left as it
// was.
void TFrmCadNota::cadastraRemetente() {
    if (!editando())
        return;
    sessao().Cancelado = true;
    const qint64 id = TFrmPessoas::instancia().NovaPessoa();
    if (id <= 0)
        return;
    // The property chosen before is the previous sender's: it is cleared.
    remetente_->mostra(Notas::aplicaRemetente(registro(), id));
}

// Outside insert or edit mode nothing changes. If any address field refuses to store its text, the
// choice is dropped before the recipient is applied.
void TFrmCadNota::escolheDestinatario(qint64 idPessoa) {
    if (!editando())
        return;
    // The delivery address typed so far is in the record before it is compared or replaced.
    for (const QString& campo :
         {QStringLiteral("endereco"), QStringLiteral("numeroendereco"), QStringLiteral("complemento"),
          QStringLiteral("bairro"), QStringLiteral("cep")})
        if (LigacaoCampo* l = ligacao(campo); l && !l->descarrega())
            return;
    // An empty text from aplicaDestinatario means nothing was applied, and the screen is left as
    // it was.
    const auto [texto, cidade] = Notas::aplicaDestinatario(registro(), idPessoa);
    if (texto.isEmpty())
        return;
    destinatario_->mostra(texto);
    // The record may now hold a new address, so each of the five boxes is reloaded from it.
    for (const QString& campo :
         {QStringLiteral("endereco"), QStringLiteral("numeroendereco"), QStringLiteral("complemento"),
          QStringLiteral("bairro"), QStringLiteral("cep")})
        if (LigacaoCampo* l = ligacao(campo))
            l->carrega();
    // The city is shown from CODCIDADE after the change; a null code shows an empty text.
    const QVariant codigo = registro().valor(QStringLiteral("CODCIDADE"));
    cidade_->mostra(codigo.isNull() ? QString() : PesquisasComuns::textoCidade(codigo));
}

// Outside insert or edit mode nothing changes. When aplicaVeiculo returns nothing, both displays
// stay as they were; otherwise the vehicle and driver texts are both replaced.
void TFrmCadNota::escolheVeiculo(qint64 idVeiculo, qint64 idCondutor) {
    if (!editando())
        return;
    const std::optional<VeiculoCondutor> v = Notas::aplicaVeiculo(registro(), idVeiculo, idCondutor);
    if (!v)
        return;
    veiculo_->mostra(v->veiculo);
    condutor_->mostra(v->condutor);
}

// This only acts while inserting or editing. It writes 0 to the field and blanks the lookup text.
void TFrmCadNota::limpa(const QString& campo, CampoPesquisa* p) {
    if (!editando())
        return;
    registro().define(campo, 0);
    p->mostra(QString());
}

// This does nothing outside insert or edit mode or without a hook. An empty or non-positive id
// leaves the field unchanged. The display text is chosen by field name: IDVEICULO shows code and
// plate, IDFORNECEDOR shows the supplier, and any other field, such as IDDESTINATARIO or
// IDCONDUTOR, is treated as a person.
void TFrmCadNota::cadastra(const QString& campo, CampoPesquisa* p,
                           const std::function<std::optional<qint64>()>& novo) {
    if (!editando() || !novo)
        return;
    sessao().Cancelado = true;
    const std::optional<qint64> id = novo();
    if (!id || *id <= 0)
        return;
    registro().define(campo, *id);
    const QVariant v(*id);
    p->mostra(campo == QLatin1String("IDVEICULO")      ? textoVeiculo(v)
              : campo == QLatin1String("IDFORNECEDOR") ? textoFornecedor(v)
                                                       : textoPessoa(v));
}

// A locked grid blocks adding. The note is saved first so the new line gets its id through aoNovo.
// The total is refreshed after the reload because saving a line changes it in the database.
void TFrmCadNota::AdicionarItem() {
    if (!itens_->habilitada() || !Gravar())
        return;
    TFrmCadItemNota* c = cadastroItem();
    c->novo();
    const qint64 novo = c->gravou() ? c->registro().id() : 0;
    recarregaItens();
    mostraTotal();
    itens_->posiciona(novo);
}

// This does nothing when no row is selected or the grid is locked. Otherwise the note is saved
// first, and the cursor goes back to the same line after the grid and total are reloaded.
void TFrmCadNota::AlterarItem() {
    const qint64 id = itens_->idAtual();
    if (id <= 0 || !itens_->habilitada() || !Gravar())
        return;
    cadastroItem()->altera(id);
    recarregaItens();
    mostraTotal();
    itens_->posiciona(id);
}

// Deleting does not save the note first. The grid and total are reloaded only when
// ItensNota::exclui returns true.
void TFrmCadNota::ExcluirItem() {
    const qint64 id = itens_->idAtual();
    if (id <= 0 || !itens_->habilitada())
        return;
    try {
        if (ItensNota::exclui(id, ConfirmaSenha)) {
            recarregaItens();
            mostraTotal();
        }
    } catch (const Erro& e) {
        GravaErro(
            {objectName(), QString(), QStringLiteral("TFrmCadNota"), QStringLiteral("ErroBanco"), e.texto()});
    }
}
