/*
 * The edit dialog for a row of contas, whose IDTIPO decides whether it is a receivable (1, linked
 * to a person) or a payable (linked to a supplier). The party and chart-of-accounts fields are
 * lookups whose queries are built from that type on each opening. Bound refreshes redisplay them
 * and the total from the record. Leaving any of the four money fields recalculates TOTAL through
 * CadastroConta. prepara relabels the party and locks the date, value, party and chart when
 * CadastroConta reports the account blocked, and done lifts that lock for the next use.
 */
#include "TFrmCadConta.h"

#include "CadastroConta.h"
#include "CampoPesquisa.h"
#include "Dialogos.h"
#include "Dinheiro.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"
#include "TFrmFornecedores.h"
#include "TFrmPessoas.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

QString textoPlano(const QVariant& id) {
    QSqlQuery q = Sql::executa(QStringLiteral("select codigo, descricao from plano_contas where id=?"), {id});
    // A missing chart row gives an empty text rather than a lone ' - '.
    return q.next() ? Sql::texto(q.value(0)) + QStringLiteral(" - ") + Sql::texto(q.value(1)) : QString();
}

// These are the four fields whose exit recalculates the total, named in upper case like the
// record's other keys.
const QStringList kValores{QStringLiteral("VALOR"), QStringLiteral("DESCONTO"), QStringLiteral("MULTA"),
                           QStringLiteral("JUROS")};

} // namespace

TFrmCadConta::TFrmCadConta(QWidget* parent)
    : JanelaEdicao(QStringLiteral("contas"), QStringLiteral("Cadastro de contas..."), parent) {
    setObjectName(QStringLiteral("FrmCadConta"));
    using T = CampoCadastro::Tipo;
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    poe(g, 0, 0, CampoCadastro::de(T::Data, QStringLiteral("data"), QStringLiteral("Data:")));
    poe(g, 0, 2, CampoCadastro::de(T::Data, QStringLiteral("vencimento"), QStringLiteral("Vencimento:")));

    parte_ = new CampoPesquisa(QStringLiteral("campo_parte"), this);
    // Runs at each lookup, so the list follows the account's current type.
    parte_->prepara = [this](Localizacao& loc) {
        if (receber()) {
            loc.ConsultaLista = QStringLiteral("select id, nome as \"Nome\", CPF, Cidade from cpessoas where status=1 "
                                               "order by nome");
            loc.Campo = QStringLiteral("Nome");
            loc.MensagemVazio = QStringLiteral("Não existem pessoas cadastradas!");
        } else {
            loc.ConsultaLista = QStringLiteral("select id, razao as \"Razão Social\", CNPJ, Cidade from cfornecedores "
                                               "where status=1 order by razao");
            loc.Campo = QStringLiteral("Razão Social");
            loc.MensagemVazio = QStringLiteral("Não existem fornecedores cadastrados!");
        }
        return true;
    };
    parte_->escolhido = [this](qint64 id) {
        Registro& r = registro();
        // Only a record being inserted or edited takes a choice; in any other state the pick is
        // dropped.
        if (r.estado() != Registro::Estado::Inserindo && r.estado() != Registro::Estado::Editando)
            return;
        QSqlQuery q = Sql::executa(receber() ? QStringLiteral("select id, nome from pessoas where id=?")
                                             : QStringLiteral("select id, razao as nome from fornecedores where id=?"),
                                   {id});
        if (!q.next())
            return;
        // The id goes to IDPESSOA or IDFORNECEDOR according to the type, and the other column is
        // left as it was.
        r.define(receber() ? QStringLiteral("IDPESSOA") : QStringLiteral("IDFORNECEDOR"), id);
        parte_->mostra(Sql::texto(q.value(1)));
    };
    // A creditor or debtor registered on the spot becomes the account's.
    parte_->adicionaBotao(QStringLiteral("campo_parte_cadastrar"), QStringLiteral("+"), QStringLiteral("Cadastrar"), [this] {
        // The new party goes through escolhido, so it is stored only while the record is being
        // inserted or edited.
        if (receber()) {
            if (const qint64 id = TFrmPessoas::instancia().NovaPessoa(); id > 0)
                parte_->escolhido(id);
        } else if (const auto novo = TFrmFornecedores::NovoFornecedor()) {
            parte_->escolhido(novo->first);
        }
    });
    // The party widget is registered under IDPESSOA for both types, and gravaNoMotor maps a
    // supplier error back to it.
    poeWidget(g, 1, 0, QStringLiteral("Credor:"), parte_, 3, QStringLiteral("IDPESSOA"));
    rotuloParte_ = nullptr;
    // The party's label is found through its buddy so that prepara can switch it between Credor
    // and Devedor; it stays null when no label has that buddy.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->buddy() == parte_)
            rotuloParte_ = l;
    vincula([this] {
        const Registro& r = registro();
        const QVariant id = r.valor(receber() ? QStringLiteral("IDPESSOA") : QStringLiteral("IDFORNECEDOR"));
        // A null id clears the text; otherwise the name or company name is read from the matching
        // table.
        parte_->mostra(id.isNull() ? QString()
                                   : Sql::valor(receber() ? QStringLiteral("select nome from pessoas where id=?")
                                                          : QStringLiteral("select razao from fornecedores where id=?"),
                                                {id})
                                         .toString());
    });

    poe(g, 2, 0, CampoCadastro::texto(QStringLiteral("descricao"), QStringLiteral("Descrição:"), 1000), 3);
    poe(g, 3, 0, CampoCadastro::de(T::Dinheiro, QStringLiteral("valor"), QStringLiteral("Valor:")));
    poe(g, 3, 2, CampoCadastro::de(T::Dinheiro, QStringLiteral("desconto"), QStringLiteral("Desconto:")));
    plano_ = pesquisa(QStringLiteral("IDPLANOCONTAS"), textoPlano, [this](Localizacao& loc) {
        loc.ConsultaLista = QStringLiteral("select id, codigo as \"Código\", descricao as \"Descrição\" from plano_contas "
                                           "where idtipo=")
                            + QString::number(receber() ? 1 : 2) + QStringLiteral(" order by codigo");
        loc.Campo = QStringLiteral("Descrição");
        return true;
    });
    plano_->digitosAbrem = false;
    poeWidget(g, 4, 0, QStringLiteral("Plano de contas:"), plano_, 3, QStringLiteral("IDPLANOCONTAS"));
    poe(g, 5, 0, CampoCadastro::de(T::Dinheiro, QStringLiteral("multa"), QStringLiteral("Multa:")));
    poe(g, 5, 2, CampoCadastro::de(T::Dinheiro, QStringLiteral("juros"), QStringLiteral("Juros:")));
    total_ = new QLineEdit(this);
    total_->setObjectName(QStringLiteral("campo_total"));
    total_->setReadOnly(true);
    total_->setFocusPolicy(Qt::NoFocus);
    total_->setAlignment(Qt::AlignRight);
    g->addWidget(new QLabel(QStringLiteral("Total:"), this), 6, 0, Qt::AlignRight);
    g->addWidget(total_, 6, 1);
    // The total is redrawn from the record's TOTAL on each refresh, using the session's monetary
    // decimals.
    vincula([this] { total_->setText(Dinheiro::deValor(registro().valor(QStringLiteral("TOTAL"))).formata(sessao().DecimaisMonetarios)); });
    for (const QString& campo : kValores)
        aoSair(campo, [this] { recalcula(); });
    g->setColumnStretch(3, 1);
    g->setRowStretch(7, 1);
    corpo()->addLayout(g, 1);
    fixaOrdem();
    resize(620, 340);
}

// Any IDTIPO other than 1, null included, counts as a payable.
bool TFrmCadConta::receber() {
    return registro().valor(QStringLiteral("IDTIPO")).toInt() == 1;
}

void TFrmCadConta::recalcula() {
    // The record's TOTAL is recomputed first, so the field never shows a value the record does not
    // hold.
    CadastroConta::recalculaTotal(registro());
    total_->setText(Dinheiro::deValor(registro().valor(QStringLiteral("TOTAL"))).formata(sessao().DecimaisMonetarios));
}

void TFrmCadConta::habilita(bool origemLivre) {
    // Among the plain fields only DATA and VALOR are locked, and fields missing from the form are
    // skipped.
    for (const char* campo : {"DATA", "VALOR"})
        if (QWidget* w = caixa(QString::fromLatin1(campo)))
            w->setEnabled(origemLivre);
    parte_->setEnabled(origemLivre);
    plano_->setEnabled(origemLivre);
}

void TFrmCadConta::prepara() {
    const bool rec = receber();
    if (rotuloParte_)
        rotuloParte_->setText(rec ? QStringLiteral("Devedor:") : QStringLiteral("Credor:"));
    parte_->botaoLocalizar()->setToolTip(rec ? QStringLiteral("Localizar devedor (pessoa)")
                                             : QStringLiteral("Localizar credor (fornecedor)"));
    // The block check runs only when an existing account is being edited, so a new account is
    // never locked.
    const bool bloqueada = registro().estado() == Registro::Estado::Editando && CadastroConta::avisaBloqueio(registro());
    habilita(!bloqueada);
    // SomenteLeitura disables Confirma for this opening only; done turns it back on.
    if (SomenteLeitura)
        botaoConfirma()->setEnabled(false);
    // A locked account opens with focus on VENCIMENTO, because DATA is disabled.
    defineFocoInicial(caixa(bloqueada ? QStringLiteral("VENCIMENTO") : QStringLiteral("DATA")));
}

void TFrmCadConta::done(int r) {
    JanelaEdicao::done(r);
    // Resetting after the base done returns the dialog to its editable state, so a read-only or
    // locked opening does not carry over to the next account.
    SomenteLeitura = false;
    botaoConfirma()->setEnabled(true);
    habilita(true);
}

Resultado TFrmCadConta::gravaNoMotor() {
    Resultado r = CadastroConta::grava(registro());
    // Errors on the supplier column point at the party field, which is registered under IDPESSOA.
    if (r.campo == QLatin1String("IDFORNECEDOR"))
        r.campo = QStringLiteral("IDPESSOA");
    return r;
}
