/*
 * Builds the vehicle editor for `veiculos`, with two hand-made boxes bound to the record through
 * vincula. The plate is checked by PlacaSetText and normalised by Veiculos before it is stored.
 * The RENAVAM accepts up to 11 digits and is stored as a number. The other fields are generic
 * CampoCadastro boxes. Saving goes through Veiculos and then reloads the form.
 */
#include "TFrmCadVeiculo.h"

#include "CamposEntrada.h"
#include "Dialogos.h"
#include "Registro.h"
#include "Sessao.h"
#include "Veiculos.h"

#include <QGridLayout>
#include <QLineEdit>

TFrmCadVeiculo::TFrmCadVeiculo(QWidget* parent)
    : JanelaEdicao(QStringLiteral("veiculos"), QStringLiteral("Cadastro de veículos..."), parent) {
    setObjectName(QStringLiteral("FrmCadVeiculo"));
    setWindowTitle(QStringLiteral("Cadastro de veículos"));
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    poe(g, 0, 0, CampoCadastro::de(CampoCadastro::Tipo::Inteiro, QStringLiteral("codigo"), QStringLiteral("Código:")));

    placa_ = new QLineEdit(this);
    placa_->setObjectName(QStringLiteral("campo_placa"));
    placa_->setMaxLength(8);
    // The box is wide enough for nine 'W' characters plus 12 pixels of margin, which covers the
    // 8-character limit in the widest letters.
    placa_->setFixedWidth(placa_->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 9 + 12);
    placa_->setPlaceholderText(QStringLiteral("ABC 1234"));
    // Plates are kept in capitals, however they are typed.
    connect(placa_, &QLineEdit::textEdited, placa_, [this](const QString& t) {
        // Text already in capitals is left alone. Otherwise setText would move the cursor to the
        // end, which is why its position is saved and restored.
        if (t == t.toUpper())
            return;
        const int pos = placa_->cursorPosition();
        placa_->setText(t.toUpper());
        placa_->setCursorPosition(pos);
    });
    vincula([this] { placa_->setText(registro().texto(QStringLiteral("PLACA"))); },
            [this] {
                // When PlacaSetText returns a message, the user sees it, focus goes back to the
                // plate and false stops the save. An empty normalised plate is stored as null, not
                // as an empty string.
                const ValorDigitado v = PlacaSetText(placa_->text());
                if (!v.mensagem.isEmpty()) {
                    sessao().dialogos->informacao(v.mensagem);
                    focaCampo(QStringLiteral("PLACA"));
                    return false;
                }
                const QString placa = Veiculos::normalizaPlaca(v.valor.toString());
                registro().define(QStringLiteral("PLACA"), placa.isEmpty() ? QVariant() : QVariant(placa));
                return true;
            });
    poeWidget(g, 1, 0, QStringLiteral("Placa:"), placa_, 1, QStringLiteral("PLACA"));

    CampoCadastro uf = CampoCadastro::texto(QStringLiteral("uf"), QStringLiteral("UF da placa:"), 2);
    uf.maiusculas = true;
    poe(g, 2, 0, uf);

    renavam_ = new QLineEdit(this);
    renavam_->setObjectName(QStringLiteral("campo_renavam"));
    renavam_->setMaxLength(11);
    renavam_->setAlignment(Qt::AlignRight);
    // The box is wide enough for 13 digits plus 12 pixels of margin, against an 11-digit limit.
    // Its text is right-aligned, like a number.
    renavam_->setFixedWidth(renavam_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 13 + 12);
    soDigitos(renavam_);
    // No RENAVAM is kept as 0 and shown as an empty box.
    vincula(
        [this] {
            const qint64 n = registro().valor(QStringLiteral("RENAVAM")).toLongLong();
            // A value of zero or below shows as an empty box.
            renavam_->setText(n > 0 ? QString::number(n) : QString());
        },
        [this] {
            // toLongLong gives 0 for empty text, so clearing the box stores 0.
            registro().define(QStringLiteral("RENAVAM"), renavam_->text().trimmed().toLongLong());
            return true;
        });
    poeWidget(g, 3, 0, QStringLiteral("Renavam:"), renavam_, 1, QStringLiteral("RENAVAM"));

    poe(g, 4, 0, CampoCadastro::texto(QStringLiteral("marca"), QStringLiteral("Marca / modelo:"), 100));
    g->setColumnStretch(1, 1);
    corpo()->addLayout(g);
    aoNovo = [](Registro& r) { Veiculos::preparaNovo(r); };
    defineFocoInicial(placa_);
    fixaOrdem();
    resize(520, sizeHint().height());
}

void TFrmCadVeiculo::prepara() {
    placa_->setFocus();
}

Resultado TFrmCadVeiculo::gravaNoMotor() {
    // The form is reloaded whatever the result, and the result is returned to JanelaEdicao.
    const Resultado r = Veiculos::grava(registro());
    recarrega();
    return r;
}
