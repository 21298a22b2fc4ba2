/*
 * One dialog in two modes, chosen by substituir. The find mode has the search field and one action
 * button; the replace mode adds troca_ and two action buttons. A clicked action button records its
 * action through conclui and then accepts, so callers read acao() after exec. Cancelar, or closing
 * the window, rejects and leaves acao() as Nenhuma.
 */
#include "CaixaBuscaSql.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CaixaBuscaSql::CaixaBuscaSql(bool substituir, const QString& busca, const QString& troca, QWidget* pai) : QDialog(pai) {
    setObjectName(substituir ? QStringLiteral("FrmSubstituir") : QStringLiteral("FrmLocalizar"));
    setWindowTitle(substituir ? QStringLiteral("Substituir") : QStringLiteral("Localizar"));
    auto* campos = new QFormLayout;
    busca_ = new QLineEdit(busca, this);
    busca_->setObjectName(QStringLiteral("EdtBusca"));
    // The previous search starts selected, so typing replaces it.
    busca_->selectAll();
    campos->addRow(QStringLiteral("Localizar:"), busca_);
    if (substituir) {
        troca_ = new QLineEdit(troca, this);
        troca_->setObjectName(QStringLiteral("EdtTroca"));
        campos->addRow(QStringLiteral("Substituir por:"), troca_);
    }
    auto* botoes = new QDialogButtonBox(this);
    if (substituir) {
        botoes->addButton(QStringLiteral("Substituir"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("BtnSubstituir"));
        botoes->addButton(QStringLiteral("Substituir todos"), QDialogButtonBox::ActionRole)->setObjectName(QStringLiteral("BtnTodos"));
    } else {
        botoes->addButton(QStringLiteral("Localizar"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("BtnLocalizar"));
    }
    botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(botoes, &QDialogButtonBox::clicked, this, [this, botoes](QAbstractButton* b) {
        if (b->objectName() == QLatin1String("BtnLocalizar"))
            conclui(Acao::Localizar);
        else if (b->objectName() == QLatin1String("BtnSubstituir"))
            conclui(Acao::Substituir);
        else if (b->objectName() == QLatin1String("BtnTodos"))
            conclui(Acao::SubstituirTodos);
        else
            reject();
        Q_UNUSED(botoes);
    });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addWidget(botoes);
}

QString CaixaBuscaSql::busca() const {
    return busca_->text();
}

QString CaixaBuscaSql::troca() const {
    // In find mode troca_ is never created, and troca() gives an empty string.
    return troca_ ? troca_->text() : QString();
}

// acao_ is set before accept, so it already holds the action when exec returns.
void CaixaBuscaSql::conclui(Acao a) {
    acao_ = a;
    accept();
}
