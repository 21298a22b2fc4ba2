/*
 * Dialog that replaces one standard monthly amount with another. It is a single instance, reopened
 * through instancia and seeded by the caller's ValorAtual. Confirma parses both boxes, hands them
 * to SubstituiValorMensalidade and closes only when that call neither fails nor returns a negative
 * count. The session's Cancelado flag records how the dialog ended.
 */
#include "TFrmDePara.h"

#include "Aparencia.h"
#include "Auditoria.h"
#include "CamposEntrada.h"
#include "DeParaMensalidade.h"
#include "Dialogos.h"
#include "Erro.h"
#include "NavegacaoCampos.h"
#include "Sessao.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

TFrmDePara::TFrmDePara(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmDePara"));
    setWindowTitle(QStringLiteral("Alterar valor padrão de mensalidades"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(Aparencia::cabecalho(QStringLiteral("Alterar valor padrão de mensalidades..."), this));
    auto* f = new QFormLayout;
    f->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* navegacao = new NavegacaoCampos(this);
    const auto caixa = [&](const QString& nome, const QString& rotulo) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        e->setAlignment(Qt::AlignRight);
        // Each box is wide enough for fourteen '0' glyphs plus 16 px.
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 14 + 16);
        f->addRow(rotulo, e);
        navegacao->instala(e);
        return e;
    };
    atual_ = caixa(QStringLiteral("EdtValorAtual"), QStringLiteral("Valor atual:"));
    novo_ = caixa(QStringLiteral("EdtNovoValor"), QStringLiteral("Novo valor:"));
    l->addLayout(f);
    const Aparencia::BotoesConfirma botoes = Aparencia::botoesConfirma(this);
    l->addSpacing(6);
    l->addLayout(botoes.linha);
    connect(botoes.confirma, &QPushButton::clicked, this, &TFrmDePara::Confirma);
    connect(botoes.cancela, &QPushButton::clicked, this, &TFrmDePara::Cancela);
    // Money boxes show the settings' format when left.
    for (QLineEdit* e : {atual_, novo_})
        connect(e, &QLineEdit::editingFinished, e, [e] {
            // Text that does not parse is left as typed. Confirma reports it later.
            const auto v = Dinheiro::doDigitado(e->text());
            if (v)
                e->setText(v->formata(sessao().DecimaisMonetarios));
        });
    resize(380, sizeHint().height());
}

// The QPointer becomes null if the window is deleted, so the next call builds a new one. The
// window is released when the application is about to quit.
TFrmDePara& TFrmDePara::instancia() {
    static QPointer<TFrmDePara> janela;
    if (!janela) {
        janela = new TFrmDePara;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

bool TFrmDePara::executa() {
    const int decimais = sessao().DecimaisMonetarios;
    atual_->setText(ValorAtual.formata(decimais));
    // The new amount starts at a default amount shown in the settings' format.
    novo_->setText(Dinheiro().formata(decimais));
    atual_->setFocus();
    atual_->selectAll();
    // Any exit other than a successful Confirma leaves the session marked as cancelled.
    sessao().Cancelado = true;
    return exec() == QDialog::Accepted;
}

void TFrmDePara::Confirma() {
    Dialogos& d = *sessao().dialogos;
    // MoneySetText returns a message for bad input. The message is shown, focus goes to that box
    // and nothing is returned, which stops Confirma.
    const auto le = [&d](QLineEdit* e) -> std::optional<Dinheiro> {
        const ValorDigitado v = MoneySetText(e->text());
        if (!v.mensagem.isEmpty()) {
            d.informacao(v.mensagem);
            e->setFocus();
            return std::nullopt;
        }
        return Dinheiro::deValor(v.valor);
    };
    const auto atual = le(atual_);
    if (!atual)
        return;
    const auto novo = le(novo_);
    if (!novo)
        return;
    try {
        // A negative result keeps the dialog open. Focus goes to the current-amount box when that
        // amount is negative, otherwise to the new-amount box.
        if (SubstituiValorMensalidade(*atual, *novo) < 0) {
            (atual->centavos() < 0 ? atual_ : novo_)->setFocus();
            return;
        }
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QStringLiteral("TFrmDePara"), QStringLiteral("ErroBanco"), e.texto()});
        return;
    }
    sessao().Cancelado = false;
    accept();
}

void TFrmDePara::Cancela() {
    sessao().Cancelado = true;
    QDialog::reject();
}
