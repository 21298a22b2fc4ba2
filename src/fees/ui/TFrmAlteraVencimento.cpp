/*
 * Builds the two-date prompt for moving due dates in bulk. executa seeds both fields with the
 * server's date. Confirma then checks each date and leaves the range rule to
 * MensalidadesEmLote::verificaNovoVencimento before it accepts. Confirm and cancel both set the
 * session's Cancelado flag, which tells the caller how the prompt ended.
 */
#include "TFrmAlteraVencimento.h"

#include "Aparencia.h"
#include "CaixaData.h"
#include "Dialogos.h"
#include "MensalidadesEmLote.h"
#include "NavegacaoCampos.h"
#include "Sessao.h"
#include "Vencimentos.h"

#include <QFormLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFrmAlteraVencimento::TFrmAlteraVencimento(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmAlteraVencimento"));
    setWindowTitle(QStringLiteral("Alterar data de vencimento"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(Aparencia::cabecalho(QStringLiteral("Alterar data de vencimento..."), this));
    auto* f = new QFormLayout;
    f->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* navegacao = new NavegacaoCampos(this);
    // Each date box gets a form row and Enter navigation, in creation order, so the current date
    // comes before the new one.
    const auto data = [&](const QString& nome, const QString& rotulo) {
        auto* d = new CaixaData(this);
        d->setObjectName(nome);
        f->addRow(rotulo, d);
        navegacao->instala(d);
        return d;
    };
    atual_ = data(QStringLiteral("EdtVencimentoAtual"), QStringLiteral("Vencimento atual:"));
    novo_ = data(QStringLiteral("EdtNovoVencimento"), QStringLiteral("Novo vencimento:"));
    l->addLayout(f);
    const Aparencia::BotoesConfirma botoes = Aparencia::botoesConfirma(this);
    l->addSpacing(6);
    l->addLayout(botoes.linha);
    // Enter on the last field presses confirm instead of moving on.
    navegacao->defineConfirma(botoes.confirma);
    connect(botoes.confirma, &QPushButton::clicked, this, &TFrmAlteraVencimento::Confirma);
    connect(botoes.cancela, &QPushButton::clicked, this, &TFrmAlteraVencimento::Cancela);
    resize(360, sizeHint().height());
}

QDate TFrmAlteraVencimento::atual() const {
    return atual_->date();
}

QDate TFrmAlteraVencimento::novo() const {
    return novo_->date();
}

bool TFrmAlteraVencimento::executa() {
    const QDate hoje = HojeNoServidor();
    atual_->setDate(hoje);
    novo_->setDate(hoje);
    atual_->setFocus();
    // Set before showing, so any exit other than a successful Confirma leaves the session marked
    // as cancelled.
    sessao().Cancelado = true;
    return exec() == QDialog::Accepted;
}

void TFrmAlteraVencimento::Confirma() {
    // Both fields are checked before the range rule, and focus goes to the first field with an
    // impossible date.
    for (CaixaData* c : {atual_, novo_})
        if (!c->date().isValid()) {
            sessao().dialogos->informacao(QStringLiteral("Data inválida!"));
            c->setFocus();
            return;
        }
    // A returned failure carries the user's message. Focus goes to the new date, since the rule
    // judges that date against the current one.
    if (const auto f = MensalidadesEmLote::verificaNovoVencimento(atual(), novo())) {
        sessao().dialogos->informacao(f->mensagem);
        novo_->setFocus();
        return;
    }
    sessao().Cancelado = false;
    accept();
}

// reject is overridden to come here, so Escape and closing the window also mark the session as
// cancelled.
void TFrmAlteraVencimento::Cancela() {
    sessao().Cancelado = true;
    QDialog::reject();
}
