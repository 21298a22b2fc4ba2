/*
 * Edit form for one fee record. Read-only displays show the associate's figures saved with the
 * fee. The reference month and due date are kept in step with the record through
 * CadastroMensalidade's rules, and a password-authorised discount recalculates the amount. prepara
 * adjusts editing rights before each opening. done clears the one-time read-only mode. Saving goes
 * to CadastroMensalidade::grava.
 */
#include "TFrmCadMensalidade.h"

#include "Acesso.h"
#include "CadastroMensalidade.h"
#include "CaixaData.h"
#include "Dialogos.h"
#include "Dinheiro.h"
#include "GanchosTelas.h"
#include "Registro.h"
#include "Sessao.h"
#include "Sql.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Display-only box outside the tab order. With caracteres set, it is right-aligned and sized to
// that many '0' glyphs plus 16 px, so 6 gives room for six digits.
QLineEdit* mostrador(const QString& nome, QWidget* pai, int caracteres = 0) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    if (caracteres > 0) {
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * caracteres + 16);
    }
    return e;
}

} // namespace

TFrmCadMensalidade::TFrmCadMensalidade(QWidget* parent)
    : JanelaEdicao(QStringLiteral("mensalidades"), QStringLiteral("Cadastro de mensalidades..."), parent) {
    setObjectName(QStringLiteral("FrmCadMensalidade"));
    using T = CampoCadastro::Tipo;
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    associado_ = mostrador(QStringLiteral("campo_associado"), this);
    poeWidget(g, 0, 0, QStringLiteral("Associado:"), associado_, 5);
    propriedades_ = mostrador(QStringLiteral("campo_propriedades"), this, 6);
    area_ = mostrador(QStringLiteral("campo_area"), this, 10);
    colaboradores_ = mostrador(QStringLiteral("campo_colaboradores"), this, 6);
    poeWidget(g, 1, 0, QStringLiteral("Propriedades:"), propriedades_);
    poeWidget(g, 1, 2, QStringLiteral("Área total (ha):"), area_);
    poeWidget(g, 1, 4, QStringLiteral("Colaboradores:"), colaboradores_);
    valorPadrao_ = mostrador(QStringLiteral("campo_valorpadrao"), this, 12);
    // The final argument ties the display to the record field, so the form's field lookup and
    // focus can find it by that name.
    poeWidget(g, 2, 0, QStringLiteral("Valor padrão:"), valorPadrao_, 1, QStringLiteral("VALORPADRAO"));

    referencia_ = new QDateEdit(this);
    referencia_->setObjectName(QStringLiteral("campo_referencia"));
    referencia_->setDisplayFormat(QStringLiteral("MMM/yyyy"));
    referencia_->setCurrentSection(QDateTimeEdit::MonthSection);
    vencimento_ = new CaixaData(this);
    vencimento_->setObjectName(QStringLiteral("campo_vencimento"));
    poeWidget(g, 3, 0, QStringLiteral("Referência:"), referencia_, 1, QStringLiteral("REFERENCIA"));
    poeWidget(g, 3, 2, QStringLiteral("Vencimento:"), vencimento_, 1, QStringLiteral("VENCIMENTO"));
    // The first lambda loads the record into the widgets. The second runs before saving, and
    // returning false stops the save.
    vincula(
        [this] {
            // Blocked so that loading a stored month does not fire referenciaMudou, which would
            // rewrite the record's reference and description.
            const QSignalBlocker b1(referencia_);
            const QDate r = registro().valor(QStringLiteral("REFERENCIA")).toDate();
            const QDate v = registro().valor(QStringLiteral("VENCIMENTO")).toDate();
            // Missing dates fall back to the workstation's date, not the server's.
            referencia_->setDate(r.isValid() ? r : QDate::currentDate());
            vencimento_->setDate(v.isValid() ? v : QDate::currentDate());
        },
        [this] {
            // An impossible date would be saved as no due date at all.
            if (!vencimento_->date().isValid()) {
                sessao().dialogos->informacao(QStringLiteral("\"") + vencimento_->text()
                                              + QStringLiteral("\" não é uma data válida!"));
                focaCampo(QStringLiteral("VENCIMENTO"));
                return false;
            }
            // Written only while inserting or editing, so a browsed record is never changed.
            if (editando())
                registro().define(QStringLiteral("VENCIMENTO"), vencimento_->date());
            return true;
        });
    // dateChanged reacts to each month step. editingFinished applies the full reference rule when
    // the user leaves the field.
    connect(referencia_, &QDateEdit::dateChanged, this, &TFrmCadMensalidade::referenciaMudou);
    connect(referencia_, &QDateEdit::editingFinished, this, &TFrmCadMensalidade::saiReferencia);

    poe(g, 4, 0, CampoCadastro::de(T::Dinheiro, QStringLiteral("desconto"), QStringLiteral("Desconto:")));
    autorizou_ = mostrador(QStringLiteral("campo_usuario"), this);
    poeWidget(g, 4, 2, QStringLiteral("Usuário auto. desconto:"), autorizou_, 3);
    // Shows the login of the user who authorised the discount, looked up from IDUSUARIO on every
    // load.
    vincula([this] {
        autorizou_->setText(CadastroMensalidade::loginDoUsuario(registro().valor(QStringLiteral("IDUSUARIO")).toLongLong()));
    });
    poe(g, 5, 0, CampoCadastro::de(T::Dinheiro, QStringLiteral("valor"), QStringLiteral("Valor:")));
    CampoCadastro descricao = CampoCadastro::de(T::Memo, QStringLiteral("descricao"), QStringLiteral("Descrição:"));
    poe(g, 6, 0, descricao, 5);
    g->setColumnStretch(5, 1);
    g->setRowStretch(6, 1);
    corpo()->addLayout(g, 1);
    // Leaving the discount field triggers authorisation and recalculation.
    aoSair(QStringLiteral("DESCONTO"), [this] { saiDesconto(); });
    // The associate's name is queried fresh by IDPESSOA. The other figures come from the record as
    // saved.
    vincula([this] {
        const Registro& r = registro();
        associado_->setText(
            Sql::valor(QStringLiteral("select nome from pessoas where id=?"), {r.valor(QStringLiteral("IDPESSOA"))}).toString());
        propriedades_->setText(r.texto(QStringLiteral("PROPRIEDADES")));
        area_->setText(textoDecimal(r.valor(QStringLiteral("AREA"))));
        colaboradores_->setText(r.texto(QStringLiteral("COLABORADORES")));
        valorPadrao_->setText(Dinheiro::deValor(r.valor(QStringLiteral("VALORPADRAO"))).formata(sessao().DecimaisMonetarios));
    });
    defineFocoInicial(referencia_);
    fixaOrdem();
    resize(640, 440);
}

bool TFrmCadMensalidade::editando() {
    const Registro& r = registro();
    return r.estado() == Registro::Estado::Inserindo || r.estado() == Registro::Estado::Editando;
}

// Ignored when the record is only browsed. The record may adjust the chosen date, so the widget is
// reset from REFERENCIA under a signal block, which keeps this handler from running again.
void TFrmCadMensalidade::referenciaMudou(const QDate& d) {
    if (!editando())
        return;
    CadastroMensalidade::mudaReferencia(registro(), d);
    const QSignalBlocker b(referencia_);
    referencia_->setDate(registro().valor(QStringLiteral("REFERENCIA")).toDate());
    ligacao(QStringLiteral("DESCRICAO"))->carrega();
}

void TFrmCadMensalidade::saiReferencia() {
    if (!editando())
        return;
    // The widget's date is pushed into the record first, because
    // CadastroMensalidade::saiReferencia reads it there to derive the due date.
    registro().define(QStringLiteral("REFERENCIA"), referencia_->date());
    CadastroMensalidade::saiReferencia(registro());
    vencimento_->setDate(registro().valor(QStringLiteral("VENCIMENTO")).toDate());
    ligacao(QStringLiteral("DESCRICAO"))->carrega();
}

void TFrmCadMensalidade::saiDesconto() {
    // The callback supplies the authorising user: the logged-in user's id when the password is
    // confirmed, otherwise 0.
    CadastroMensalidade::saiDesconto(registro(), [] { return ConfirmaSenha() ? sessao().IdUsuarioLogado : 0; });
    // Both fields are reloaded because the discount rule may change the discount and the total
    // amount.
    ligacao(QStringLiteral("DESCONTO"))->carrega();
    ligacao(QStringLiteral("VALOR"))->carrega();
    autorizou_->setText(CadastroMensalidade::loginDoUsuario(registro().valor(QStringLiteral("IDUSUARIO")).toLongLong()));
}

void TFrmCadMensalidade::prepara() {
    // Only holders of this right may type the amount. Without it, the field is read-only and
    // skipped by Tab.
    const bool alteraValor = VerificaAcesso(QStringLiteral("DBEdit3"), QStringLiteral("FrmCadMensalidade"));
    auto* valor = static_cast<QLineEdit*>(campo(QStringLiteral("VALOR")));
    valor->setReadOnly(!alteraValor);
    valor->setFocusPolicy(alteraValor ? Qt::StrongFocus : Qt::NoFocus);
    bool podeConfirmar = !SomenteLeitura;
    // A paid fee is only shown.
    if (podeConfirmar && registro().estado() == Registro::Estado::Editando)
        podeConfirmar = CadastroMensalidade::podeAlterar(registro().id());
    botaoConfirma()->setEnabled(podeConfirmar);
}

// Resets after the base class closes, so the next opening starts editable with its confirm button
// enabled.
void TFrmCadMensalidade::done(int r) {
    JanelaEdicao::done(r);
    SomenteLeitura = false;
    botaoConfirma()->setEnabled(true);
}

Resultado TFrmCadMensalidade::gravaNoMotor() {
    return CadastroMensalidade::grava(registro());
}
