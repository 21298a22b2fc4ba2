/*
 * Behaviour of the person editor: montaPaginas builds the layout, then ligaRegras attaches the
 * rules run when fields are left, the association checkbox handler, the observation limit and the
 * postal-code cleanup. The association flag, its date and the fee-generation flag are kept
 * consistent through CadastroPessoa, and mostraGeraMensalidade re-syncs the fee flag whenever
 * either of the first two changes. Saving hands the record to CadastroPessoa::grava together with
 * whether the saved row was an associate.
 */
#include "TFrmCadPessoa.h"

#include "CadastroPessoa.h"
#include "CampoPesquisa.h"
#include "Dialogos.h"
#include "Funcoes.h"
#include "PesquisasComuns.h"
#include "Registro.h"
#include "Sessao.h"
#include "TFrmCoringa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Flags are stored as text: "True" in any letter case counts as true; anything else, including "1"
// or null, counts as false.
bool verdade(const QVariant& v) {
    return v.toString().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

} // namespace

TFrmCadPessoa::TFrmCadPessoa(QWidget* parent)
    : JanelaEdicao(QStringLiteral("pessoas"), QStringLiteral("Cadastro de pessoas..."), parent) {
    setObjectName(QStringLiteral("FrmCadPessoa"));
    montaPaginas();
    ligaRegras();
    aoNovo = [](Registro& r) { CadastroPessoa::preparaNovo(r); };
    resize(760, 560);
}

CampoPesquisa* TFrmCadPessoa::pesquisaCidade(const QString& campo, const QString& nome) {
    // The column holds a city code, shown and searched through the PesquisasComuns city helpers.
    CampoPesquisa* p = pesquisa(campo, PesquisasComuns::textoCidade, PesquisasComuns::cidades);
    p->setObjectName(nome);
    return p;
}

CampoPesquisa* TFrmCadPessoa::pesquisaTipo(const QString& campo, const QString& nome, const QString& tabela,
                                           const QString& rotulo) {
    // The table name is captured by value, so each lookup built here queries its own type table.
    CampoPesquisa* p = pesquisa(
        campo, [tabela](const QVariant& id) { return PesquisasComuns::textoTipo(tabela, id); },
        [tabela](Localizacao& loc) { return PesquisasComuns::tipos(loc, tabela); });
    p->setObjectName(nome);
    // The quick-add button is named after the field plus "_adicionar".
    p->adicionaBotao(nome + QStringLiteral("_adicionar"), QStringLiteral("+"), QStringLiteral("Cadastrar novo"),
                     [this, p, tabela, rotulo] {
                         // A cancelled quick add leaves the field as it was.
                         if (const auto novo = TFrmCoringa::AdicionaRapido(tabela, rotulo, this))
                             p->escolhido(novo->first);
                     });
    return p;
}

QComboBox* TFrmCadPessoa::escolha(const QString& campo, const QString& nome, const QStringList& itens) {
    auto* c = new QComboBox(this);
    c->setObjectName(nome);
    c->addItems(itens);
    c->setMinimumContentsLength(14);
    // The position chosen is stored; none chosen stores 0. A new row starts with none.
    vincula(
        [this, c, campo] {
            const Registro& r = registro();
            // Example: a stored 9 with three items shows position 2; a new row or a null column
            // shows no selection (-1).
            c->setCurrentIndex(r.estado() == Registro::Estado::Inserindo || r.nulo(campo)
                                   ? -1
                                   : std::clamp(r.valor(campo).toInt(), 0, c->count() - 1));
        },
        [this, c, campo] {
            // No selection (-1) is stored as 0, the same value as the first item.
            registro().define(campo, std::max(0, c->currentIndex()));
            return true;
        });
    return c;
}

void TFrmCadPessoa::ligaRegras() {
    aoSair(QStringLiteral("CPF"), [this] {
        // A positive id means the document belongs to another registered person; the window
        // reloads, re-syncs the fee flag and tells the caller which person it now shows.
        const qint64 outro = CadastroPessoa::saiDocumento(registro());
        if (outro > 0) {
            recarrega();
            mostraGeraMensalidade();
            if (aoTrocarPessoa)
                aoTrocarPessoa(outro);
        } else {
            // Otherwise the box is reloaded to show the document as saiDocumento left it in the
            // record.
            ligacao(QStringLiteral("CPF"))->carrega();
        }
    });
    for (const QString& telefone : {QStringLiteral("TELEFONE"), QStringLiteral("CELULAR"), QStringLiteral("TELCONTATO")})
        aoSair(telefone, [this, telefone] {
            // Each phone is rewritten in the record, then its box reloaded to show the new text.
            CadastroPessoa::saiTelefone(registro(), telefone);
            ligacao(telefone)->carrega();
        });
    aoSair(QStringLiteral("DATAASSOCIACAO"), [this] {
        // The date can change the associate flag, so that checkbox is reloaded and the fee flag
        // rechecked.
        CadastroPessoa::ajustaAssociado(registro(), QStringLiteral("DATAASSOCIACAO"));
        ligacao(QStringLiteral("ASSOCIADO"))->carrega();
        mostraGeraMensalidade();
    });
    // clicked fires on user clicks, not on setChecked, so reloading a record does not re-run the
    // association rule.
    connect(static_cast<QCheckBox*>(campo(QStringLiteral("ASSOCIADO"))), &QCheckBox::clicked, this,
            &TFrmCadPessoa::associadoMudou);

    auto* obs = static_cast<QPlainTextEdit*>(campo(QStringLiteral("OBS")));
    // Truncating inside textChanged raises textChanged again, but the second pass finds at most
    // 250 characters and stops.
    connect(obs, &QPlainTextEdit::textChanged, obs, [obs] {
        // The column holds 250 characters.
        if (obs->toPlainText().size() > 250) {
            obs->setPlainText(obs->toPlainText().left(250));
            // setPlainText leaves the cursor at the start; moving it to the end lets typing go on
            // where it was.
            obs->moveCursor(QTextCursor::End);
        }
    });
    // An empty masked postal code is stored as nothing, not as its separators.
    vincula({}, [this] {
        // A code holding only its mask's separators has no digits, so it becomes null.
        if (SoNumeros(registro().texto(QStringLiteral("CEP"))).isEmpty())
            registro().define(QStringLiteral("CEP"), QVariant());
        return true;
    });
}

void TFrmCadPessoa::associadoMudou() {
    Registro& r = registro();
    // Outside inserting or editing, a click changes nothing in the record.
    if (r.estado() != Registro::Estado::Inserindo && r.estado() != Registro::Estado::Editando)
        return;
    // The checkbox's new state is written to the record first, so ajustaAssociado works from it.
    ligacao(QStringLiteral("ASSOCIADO"))->descarrega();
    CadastroPessoa::ajustaAssociado(r, QStringLiteral("ASSOCIADO"));
    ligacao(QStringLiteral("DATAASSOCIACAO"))->carrega();
    mostraGeraMensalidade();
}

void TFrmCadPessoa::mostraGeraMensalidade() {
    Registro& r = registro();
    // Example: unticking Associado while editing forces GERAMENSALIDADE to "False" and disables
    // its box; while only browsing, the stored value is left alone but the box is still disabled.
    const bool associado = verdade(r.valor(QStringLiteral("ASSOCIADO")));
    if (!associado && (r.estado() == Registro::Estado::Inserindo || r.estado() == Registro::Estado::Editando))
        r.define(QStringLiteral("GERAMENSALIDADE"), QStringLiteral("False"));
    ligacao(QStringLiteral("GERAMENSALIDADE"))->carrega();
    campo(QStringLiteral("GERAMENSALIDADE"))->setEnabled(associado);
}

void TFrmCadPessoa::prepara() {
    // Every showing starts on the first tab.
    paginas_->setCurrentIndex(0);
    mostraGeraMensalidade();
}

Resultado TFrmCadPessoa::gravaNoMotor() {
    const Registro& r = registro();
    // What the list showed: an associate until now, whose dependents go if he no longer is one.
    const bool eraAssociado =
        r.estado() == Registro::Estado::Editando && verdade(r.valorGravado(QStringLiteral("ASSOCIADO")));
    return CadastroPessoa::grava(registro(), eraAssociado);
}
