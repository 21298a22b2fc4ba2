/*
 * Non-modal, stay-on-top locator working over a grid owned by another window. The caller sets
 * Consulta, Grade, CampoBusca and TextoInicial before showing it. inicia() fills the field list
 * from the grid's visible columns and installs a filter on the grid, so keys typed there go on
 * into the text box. Each text change moves the grid's current row to the first row starting with
 * the text, and choosing another field re-sorts the list while keeping the same record current.
 * done() removes the filter and clears all four inputs; the QPointer fields also become null by
 * themselves if the list or the grid is destroyed.
 */
#include "TFrmLocReg.h"

#include "Aparencia.h"
#include "ModeloLista.h"
#include "NavegacaoCampos.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmLocReg::TFrmLocReg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmLocReg"));
    setWindowTitle(QStringLiteral("Localizar registro"));
    // Staying on top while not modal lets the list window behind it stay usable while the user
    // searches.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setModal(false);
    campos_ = new QComboBox(this);
    campos_->setObjectName(QStringLiteral("ComboBox1"));
    campos_->setEditable(false);
    texto_ = new QLineEdit(this);
    texto_->setObjectName(QStringLiteral("Edit1"));
    auto* ok = Aparencia::botao(QStringLiteral("OK"), QStyle::SP_DialogOkButton, this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Campo para pesquisa:"), campos_);
    form->addRow(QStringLiteral("Informação a ser localizada:"), texto_);
    auto* lb = new QHBoxLayout;
    lb->addStretch(1);
    lb->addWidget(ok);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Aparencia::cabecalho(QStringLiteral("Localizar registro..."), this));
    l->addLayout(form);
    l->addLayout(lb);
    resize(420, sizeHint().height());

    campos_->installEventFilter(this);
    texto_->installEventFilter(this);
    connect(texto_, &QLineEdit::textChanged, this, &TFrmLocReg::localiza);
    connect(campos_, &QComboBox::activated, this, &TFrmLocReg::campoEscolhido);
    // OK only closes the window; the grid has already been moved while the user typed.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TFrmLocReg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous())
        inicia();
}

void TFrmLocReg::inicia() {
    campos_->clear();
    // Without a grid or a model the field list stays empty and CampoBusca is left unchanged.
    if (Grade && Consulta) {
        int escolhido = -1;
        for (int c = 0; c < Consulta->columnCount(); ++c) {
            const QString titulo = Consulta->headerData(c, Qt::Horizontal).toString();
            const QString campo = Consulta->nomeCampo(Consulta->campoDaColuna(c));
            // The check uses the header title, not the field name. A hidden grid column is never
            // offered.
            if (titulo.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0 || Grade->isColumnHidden(c))
                continue;
            campos_->addItem(titulo, campo);
            if (escolhido < 0 && campo.compare(CampoBusca, Qt::CaseInsensitive) == 0)
                escolhido = campos_->count() - 1;
        }
        // If no column matches CampoBusca, the first entry is chosen; CampoBusca is then replaced
        // when it was blank or unmatched. The match ignores case, so NOME picks the field nome.
        campos_->setCurrentIndex(escolhido < 0 ? 0 : escolhido);
        // Until this window takes the keyboard, what the user goes on typing still reaches the grid.
        Grade->installEventFilter(this);
        if (CampoBusca.trimmed().isEmpty() || escolhido < 0)
            CampoBusca = campos_->currentData().toString();
    }
    // Setting the text fires localiza, so the initial text moves the grid at once.
    texto_->setText(TextoInicial);
    texto_->setCursorPosition(int(texto_->text().size()));
    texto_->setFocus();
}

void TFrmLocReg::localiza(const QString& texto) {
    // Nothing is located for empty text, a blank field, or a missing or closed model.
    if (texto.isEmpty() || CampoBusca.trimmed().isEmpty() || !Consulta || !Consulta->ativo())
        return;
    try {
        const int linha = Consulta->localizaPrefixo(CampoBusca, texto);
        if (linha >= 0 && Grade) {
            // The grid's current column is kept, or column 0 when it has none, so only the row
            // changes.
            const QModelIndex i = Consulta->index(linha, std::max(0, Grade->currentIndex().column()));
            Grade->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            Grade->scrollTo(i);
        }
    } catch (const std::exception&) {
        // The list stays where it was.
    }
}

void TFrmLocReg::campoEscolhido(int indice) {
    CampoBusca = campos_->itemData(indice).toString();
    if (Consulta && Consulta->ativo()) {
        // The current row's id is taken before sorting, because sorting changes row numbers. An id
        // of 0 means no row is restored afterwards.
        const qint64 id = Grade && Grade->currentIndex().isValid() ? Consulta->id(Grade->currentIndex().row()) : 0;
        Consulta->ordena(CampoBusca);
        if (Grade && id > 0) {
            const int linha = Consulta->localizaId(id);
            if (linha >= 0)
                Grade->selectionModel()->setCurrentIndex(Consulta->index(linha, 0),
                                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
    }
    texto_->setFocus();
}

bool TFrmLocReg::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Keys for the grid are consumed only while this window is visible and digitaNoFim takes
        // them; otherwise the grid handles them itself.
        if (alvo == Grade.data())
            return isVisible() && NavegacaoCampos::digitaNoFim(texto_, k);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (alvo == texto_ && enter) {
            accept();
            return true;
        }
        if (alvo == campos_) {
            if (enter) {
                texto_->setFocus();
                return true;
            }
            // Typing in the field list would jump between fields; the arrows still choose.
            if (!k->text().isEmpty() && k->text().at(0).isPrint())
                return true;
        }
    }
    return QDialog::eventFilter(alvo, evento);
}

void TFrmLocReg::done(int r) {
    // The filter is removed while the pointer still refers to the grid, before it is cleared just
    // below.
    if (Grade)
        Grade->removeEventFilter(this);
    Consulta = nullptr;
    Grade = nullptr;
    CampoBusca.clear();
    TextoInicial.clear();
    QDialog::done(r);
}

void TFrmLocReg::setVisible(bool visivel) {
    QDialog::setVisible(visivel);
    if (visivel) {
        texto_->deselect();
        texto_->setCursorPosition(int(texto_->text().size()));
    }
}
