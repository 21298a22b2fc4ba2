// The person editor's layout: association data on top, then the tabs.
#include "TFrmCadPessoa.h"

#include "CampoPesquisa.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using T = CampoCadastro::Tipo;

// Column names come as Latin-1 literals and labels as UTF-8, so accented labels keep their
// characters.
CampoCadastro texto(const char* campo, const char* rotulo, int tamanho) {
    return CampoCadastro::texto(QString::fromLatin1(campo), QString::fromUtf8(rotulo), tamanho);
}

CampoCadastro de(T tipo, const char* campo, const char* rotulo) {
    return CampoCadastro::de(tipo, QString::fromLatin1(campo), QString::fromUtf8(rotulo));
}

} // namespace

// Widgets are created in screen order; positions step by two columns (0, 2, 4), each poe placing a
// field with its label, and an optional last number widening the field over more columns.
void TFrmCadPessoa::montaPaginas() {
    // Association first: the cursor starts in its date.
    auto* associacao = new QGroupBox(QStringLiteral(" Associação "), this);
    auto* ga = grade(associacao);
    poe(ga, 0, 0, de(T::Data, "dataassociacao", "Data de associação:"));
    poe(ga, 0, 2, de(T::Marcador, "associado", "Associado"));
    poe(ga, 0, 4, de(T::Dinheiro, "mensalidade", "Valor da mensalidade:"));
    poe(ga, 1, 0, de(T::Marcador, "geramensalidade", "Gerar mensalidades automaticamente"), 3);
    poe(ga, 1, 3, de(T::Marcador, "geraboleto", "Gerar boleto"), 2);
    // Column 6, past the last field, takes the spare width, so the fields keep their natural size.
    ga->setColumnStretch(6, 1);

    auto* identificacao = new QWidget(this);
    auto* gi = grade(identificacao);
    // Vertical margins only, to set the identification rows apart from the group above and the
    // tabs below.
    gi->setContentsMargins(0, 6, 0, 6);
    poe(gi, 0, 0, de(T::Inteiro, "codigo", "Código:"));
    poe(gi, 0, 2, texto("nome", "Nome:", 100), 3);
    auto* cpf = static_cast<QLineEdit*>(poe(gi, 1, 0, texto("cpf", "CPF/CNPJ:", 18)));
    poe(gi, 1, 2, texto("rg", "RG/IE:", 20));
    poe(gi, 1, 4, de(T::Data, "nascimento", "Nascimento:"));
    gi->setColumnStretch(3, 1);
    // soDigitos is applied to the CPF box; formatting the document is left to its exit rule in
    // ligaRegras.
    soDigitos(cpf);

    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("PageControl1"));

    // Tab pages get no parent here; addTab reparents them to the tab widget.
    auto* pessoais = new QWidget;
    auto* gp = grade(pessoais);
    // The position in each list is what gets stored: "Não informado" is 0, "Masculino" 1,
    // "Feminino" 2; reordering an item list changes the meaning of rows already saved.
    sexo_ = escolha(QStringLiteral("IDSEXO"), QStringLiteral("campo_idsexo"),
                    {QStringLiteral("Não informado"), QStringLiteral("Masculino"), QStringLiteral("Feminino")});
    estadoCivil_ = escolha(QStringLiteral("IDESTADOCIVIL"), QStringLiteral("campo_idestadocivil"),
                           {QStringLiteral("Solteiro(a)"), QStringLiteral("Casado(a)"), QStringLiteral("Divorciado(a)"),
                            QStringLiteral("Separado(a)"), QStringLiteral("Viúvo(a)"), QStringLiteral("Amasiado(a)")});
    poeWidget(gp, 0, 0, QStringLiteral("Sexo:"), sexo_, 1, QStringLiteral("IDSEXO"));
    poeWidget(gp, 0, 2, QStringLiteral("Estado civil:"), estadoCivil_, 1, QStringLiteral("IDESTADOCIVIL"));
    poe(gp, 1, 0, texto("titulo", "Título de eleitor:", 20));
    auto* habilitacao = static_cast<QLineEdit*>(poe(gp, 1, 2, texto("habilitacao", "Habilitação:", 20)));
    soDigitos(habilitacao);
    poe(gp, 2, 0, texto("cartaoprodutor", "Cartão de produtor rural:", 20));
    // Naturalidade uses the city lookup, so it stores a city code, not a name.
    naturalidade_ = pesquisaCidade(QStringLiteral("CODNATURALIDADE"), QStringLiteral("campo_codnaturalidade"));
    poeWidget(gp, 3, 0, QStringLiteral("Naturalidade:"), naturalidade_, 3, QStringLiteral("CODNATURALIDADE"));
    // Nationality and profession use type tables, each with its "+" quick add.
    nacionalidade_ = pesquisaTipo(QStringLiteral("IDNACIONALIDADE"), QStringLiteral("campo_idnacionalidade"),
                                  QStringLiteral("tipo_nacionalidade"), QStringLiteral("Tipos de nacionalidade"));
    poeWidget(gp, 4, 0, QStringLiteral("Nacionalidade:"), nacionalidade_, 3, QStringLiteral("IDNACIONALIDADE"));
    profissao_ = pesquisaTipo(QStringLiteral("IDTIPOPROFISSAO"), QStringLiteral("campo_idtipoprofissao"),
                              QStringLiteral("tipo_profissao"), QStringLiteral("Tipos de profissão"));
    poeWidget(gp, 5, 0, QStringLiteral("Profissão:"), profissao_, 3, QStringLiteral("IDTIPOPROFISSAO"));
    gp->setColumnStretch(3, 1);
    // The empty row 6 takes the spare height, which keeps the fields at the top of the tab.
    gp->setRowStretch(6, 1);
    paginas_->addTab(pessoais, QStringLiteral("Dados pessoais"));

    auto* endereco = new QWidget;
    auto* ge = grade(endereco);
    poe(ge, 0, 0, texto("endereco", "Endereço:", 50), 3);
    poe(ge, 0, 4, texto("numero", "Número:", 10));
    poe(ge, 1, 0, texto("complemento", "Complemento:", 50), 3);
    poe(ge, 2, 0, texto("bairro", "Bairro:", 50), 3);
    cidade_ = pesquisaCidade(QStringLiteral("CODCIDADE"), QStringLiteral("campo_codcidade"));
    poeWidget(ge, 3, 0, QStringLiteral("Cidade:"), cidade_, 3, QStringLiteral("CODCIDADE"));
    CampoCadastro uf = texto("uf", "UF:", 2);
    // The state abbreviation is kept in capitals.
    uf.maiusculas = true;
    poe(ge, 3, 4, uf);
    CampoCadastro cep = texto("cep", "CEP:", 10);
    // The mask takes eight digits laid out as 12.345-678, with '_' shown in unfilled positions; an
    // unfilled code is cleared to null on writing back by the binding in ligaRegras.
    cep.mascara = QStringLiteral("99.999-999;_");
    poe(ge, 4, 0, cep);
    // Each tuple gives column, label, grid row and grid column; every phone box gets soDigitos,
    // while its formatting is left to the exit rule.
    for (const auto& [campo, rotulo, linha, coluna] :
         {std::tuple{"telefone", "Telefone:", 5, 0}, {"celular", "Celular:", 5, 2}, {"telcontato", "Tel. contato:", 6, 0}})
        soDigitos(static_cast<QLineEdit*>(poe(ge, linha, coluna, texto(campo, rotulo, 20))));
    poe(ge, 7, 0, texto("email", "E-mail:", 50), 3);
    ge->setColumnStretch(3, 1);
    ge->setRowStretch(8, 1);
    paginas_->addTab(endereco, QStringLiteral("Endereço / contato"));

    auto* observacoes = new QWidget;
    auto* go = grade(observacoes);
    CampoCadastro obs = de(T::Memo, "obs", "Observações:");
    // The memo's size matches the 250-character truncation in ligaRegras.
    obs.tamanho = 250;
    poe(go, 0, 0, obs);
    go->setRowStretch(0, 1);
    paginas_->addTab(observacoes, QStringLiteral("Observações"));

    corpo()->addWidget(associacao);
    corpo()->addWidget(identificacao);
    // Only the tabs get a stretch factor, so spare height goes to them.
    corpo()->addWidget(paginas_, 1);
    // Runs last, once every field exists.
    fixaOrdem();
}
