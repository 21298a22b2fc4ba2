/*
 * Builds and runs the value dialog of one property. The constructor asks EntradaPropriedade::de
 * for the input's shape and current value and creates one of three inputs for it: a list, a spin
 * box or a line edit. Confirma reads that input back through valor and hands the result to the
 * designer. Of lista_, numero_ and texto_, only the one created stays non-null, and valor relies
 * on that to find the input in use.
 */
#include "TFrmValPropriedade.h"

#include "DesignerRelatorio.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

TFrmValPropriedade::TFrmValPropriedade(DesignerRelatorio& designer, qint64 idObjeto, int tipo, const QString& nome,
                                       const QString& descricao, QWidget* pai)
    : QDialog(pai), designer_(designer), idObjeto_(idObjeto), tipo_(tipo),
      entrada_(EntradaPropriedade::de(designer, idObjeto, tipo)) {
    setObjectName(QStringLiteral("FrmValPropriedade"));
    setWindowTitle(nome);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Valor:")));
    QWidget* entrada = nullptr;
    switch (entrada_.forma) {
    case EntradaPropriedade::Forma::Lista:
        lista_ = new QComboBox;
        lista_->addItems(entrada_.itens);
        // indexOf gives -1 when the current text is not one of the items, and max turns that into
        // 0, so an unknown stored value opens on the first item instead of showing nothing
        // selected.
        lista_->setCurrentIndex(std::max(0, int(entrada_.itens.indexOf(entrada_.texto))));
        entrada = lista_;
        break;
    case EntradaPropriedade::Forma::Numero:
        numero_ = new QSpinBox;
        // The full int range means the spin box never clamps the stored number when it shows it,
        // whatever its sign or size.
        numero_->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        numero_->setValue(entrada_.numero);
        entrada = numero_;
        break;
    case EntradaPropriedade::Forma::Texto:
        texto_ = new QLineEdit(entrada_.texto);
        texto_->selectAll();
        // In the text form, Enter confirms straight away.
        connect(texto_, &QLineEdit::returnPressed, this, &TFrmValPropriedade::Confirma);
        entrada = texto_;
        break;
    }
    entrada->setToolTip(descricao);
    entrada->setMinimumWidth(260);
    layout->addWidget(entrada);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    auto* confirma = new QPushButton(QStringLiteral("Confirma"));
    confirma->setDefault(true);
    connect(confirma, &QPushButton::clicked, this, &TFrmValPropriedade::Confirma);
    auto* cancela = new QPushButton(QStringLiteral("Cancela"));
    cancela->setAutoDefault(false);
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
    botoes->addWidget(confirma);
    botoes->addWidget(cancela);
    layout->addLayout(botoes);
    // SetFixedSize sizes the dialog to its contents and keeps it from being resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    entrada->setFocus();
}

QString TFrmValPropriedade::valor() const {
    if (lista_)
        return lista_->currentText();
    if (numero_)
        return QString::number(numero_->value());
    // No test is needed here: when neither the list nor the number was created, the constructor's
    // switch took the text case.
    return texto_->text();
}

void TFrmValPropriedade::Confirma() {
    // A list with nothing to offer stores nothing.
    if (lista_ && lista_->count() == 0) {
        accept();
        return;
    }
    // The parent puts the objects in order again.
    if (tipo_ == 33)
        designer_.gravaPai(idObjeto_, valor());
    else
        designer_.gravaPropriedade(idObjeto_, tipo_, valor());
    // Reached only after the designer call returns, so a value that could not be written leaves
    // the dialog open.
    accept();
}
