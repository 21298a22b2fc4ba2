/*
 * Builds the carrier editor for `transportadoras`: a grid of text boxes, a city lookup, a masked
 * postal code, and a key filter on the document box. Leaving the document box or a phone box hands
 * the record to Transportadoras. After that, either the whole form or just that box is refreshed.
 * A binding with no loader runs before saving and turns a postal code with no digits into null.
 * gravaNoMotor() saves through Transportadoras and then reloads.
 */
#include "TFrmCadTransportadora.h"

#include "CampoPesquisa.h"
#include "Funcoes.h"
#include "PesquisasComuns.h"
#include "Registro.h"
#include "Transportadoras.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// The document box takes digits and, for the alphanumeric CNPJ, letters (in capitals); nothing else
// that would type a character.
class FiltroDocumento : public QObject {
public:
    using QObject::QObject;

protected:
    // Keys pressed with Ctrl or Alt, keys with no text and non-printing keys pass through, so
    // shortcuts, arrows and Backspace still work. A printable key is swallowed unless its
    // upper-case form is an ASCII digit or A–Z. A lower-case letter is replaced by inserting its
    // capital, so "b" types "B".
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            const QString t = k->text();
            if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !t.isEmpty() && t.at(0).isPrint()) {
                const QChar c = t.at(0).toUpper();
                // The `< 128` test rejects digits from other scripts that QChar::isDigit also
                // accepts.
                if (!(c.isDigit() && c.unicode() < 128) && !(c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
                    return true;
                // A capital or a digit is left to the QLineEdit's own handling.
                if (c != t.at(0)) {
                    static_cast<QLineEdit*>(alvo)->insert(QString(c));
                    return true;
                }
            }
        }
        return QObject::eventFilter(alvo, evento);
    }
};

} // namespace

TFrmCadTransportadora::TFrmCadTransportadora(QWidget* parent)
    : JanelaEdicao(QStringLiteral("transportadoras"), QStringLiteral("Cadastro de tranportadoras..."), parent) {
    setObjectName(QStringLiteral("FrmCadTransportadora"));
    setWindowTitle(QStringLiteral("Cadastro de tranportadoras"));
    auto texto = [](const char* campo, const char* rotulo, int tamanho) {
        return CampoCadastro::texto(QString::fromLatin1(campo), QString::fromUtf8(rotulo), tamanho);
    };
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    poe(g, 0, 0, CampoCadastro::de(CampoCadastro::Tipo::Inteiro, QStringLiteral("codigo"), QStringLiteral("Código:")));
    documento_ = static_cast<QLineEdit*>(poe(g, 0, 2, texto("cpfcnpj", "CPF / CNPJ:", 18)));
    // The filter is parented to the box, so it is deleted along with it.
    documento_->installEventFilter(new FiltroDocumento(documento_));
    poe(g, 1, 0, texto("nome", "Nome:", 100), 3);
    poe(g, 2, 0, texto("inscricao", "Inscrição:", 20));
    poe(g, 3, 0, texto("endereco", "Endereço:", 50), 3);
    poe(g, 4, 0, texto("numero", "Número:", 10));
    poe(g, 4, 2, texto("complemento", "Complemento:", 50));
    poe(g, 5, 0, texto("bairro", "Bairro:", 50), 3);
    cidade_ = pesquisa(QStringLiteral("CODCIDADE"), PesquisasComuns::textoCidade, PesquisasComuns::cidades);
    cidade_->setObjectName(QStringLiteral("campo_codcidade"));
    cidade_->digitosAbrem = false;
    poeWidget(g, 6, 0, QStringLiteral("Cidade:"), cidade_, 3, QStringLiteral("CODCIDADE"));
    CampoCadastro cep = texto("cep", "CEP:", 10);
    // The CEP box gets an input mask with '_' as the blank character.
    cep.mascara = QStringLiteral("99.999-999;_");
    poe(g, 7, 0, cep);
    // The phone and contact boxes share row 8, in columns 0 and 2. Each holds 20 characters and
    // accepts only digits.
    for (const auto& [campo, rotulo, linha, coluna] :
         {std::tuple{"telefone", "Telefone:", 8, 0}, {"contato", "Tel. contato:", 8, 2}})
        soDigitos(static_cast<QLineEdit*>(poe(g, linha, coluna, texto(campo, rotulo, 20))));
    poe(g, 9, 0, texto("email", "E-mail:", 100), 3);
    poe(g, 10, 0, texto("site", "Site:", 100), 3);
    g->setColumnStretch(3, 1);
    corpo()->addLayout(g);

    // A positive result from saiDocumento means more of the record changed, so every box is
    // refreshed. Otherwise only the document box is reloaded from CPFCNPJ.
    aoSair(QStringLiteral("CPFCNPJ"), [this] {
        if (Transportadoras::saiDocumento(registro()) > 0)
            recarrega();
        else
            ligacao(QStringLiteral("CPFCNPJ"))->carrega();
    });
    for (const QString& telefone : {QStringLiteral("TELEFONE"), QStringLiteral("CONTATO")})
        aoSair(telefone, [this, telefone] {
            Transportadoras::saiTelefone(registro(), telefone);
            ligacao(telefone)->carrega();
        });
    // An empty masked postal code is stored as nothing, not as its separators.
    vincula({}, [this] {
        if (SoNumeros(registro().texto(QStringLiteral("CEP"))).isEmpty())
            registro().define(QStringLiteral("CEP"), QVariant());
        // Returning true lets the save continue after the postal code is blanked.
        return true;
    });
    aoNovo = [](Registro& r) { Transportadoras::preparaNovo(r); };
    // The document box gets the first focus, and prepara() puts focus back on it each time the
    // editor opens.
    defineFocoInicial(documento_);
    fixaOrdem();
    resize(720, sizeHint().height());
}

void TFrmCadTransportadora::prepara() {
    documento_->setFocus();
}

Resultado TFrmCadTransportadora::gravaNoMotor() {
    const Resultado r = Transportadoras::grava(registro());
    // The form is reloaded whatever the result, and the result is returned to JanelaEdicao.
    recarrega();
    return r;
}
