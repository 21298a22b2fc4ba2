/*
 * About dialog built on the first request and reused after that, showing the program title, a
 * description, the session's version and two clickable links.
 */
#include "TFrmSobre.h"

#include "Sessao.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmSobre& TFrmSobre::instancia() {
    // Created on the first call; later calls return the same dialog, so the version label keeps
    // whatever the session held at that first call.
    static TFrmSobre* janela = new TFrmSobre();
    return *janela;
}

TFrmSobre::TFrmSobre(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmSobre"));
    setWindowTitle(QStringLiteral("Sobre"));
    auto* titulo = new QLabel(QStringLiteral("COLMEIA"), this);
    QFont f = titulo->font();
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    titulo->setFont(f);
    titulo->setAlignment(Qt::AlignCenter);
    auto* descricao = new QLabel(QStringLiteral("Gestão de sindicatos e associações rurais"), this);
    descricao->setAlignment(Qt::AlignCenter);
    auto* versao = new QLabel(sessao().VersaoSistema, this);
    versao->setObjectName(QStringLiteral("LblVersao"));
    versao->setAlignment(Qt::AlignCenter);
    auto* site = new QLabel(QStringLiteral("<a href=\"https://www.colmeia.app.br\">www.colmeia.app.br</a>"), this);
    // The links open in the system's browser or mail program rather than inside the dialog.
    site->setOpenExternalLinks(true);
    site->setAlignment(Qt::AlignCenter);
    auto* email = new QLabel(QStringLiteral("<a href=\"mailto:suporte@colmeia.app.br\">suporte@colmeia.app.br</a>"), this);
    email->setOpenExternalLinks(true);
    email->setAlignment(Qt::AlignCenter);
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    ok->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    // OK is the only button and closes the dialog with accept.
    connect(ok, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(descricao);
    layout->addWidget(versao);
    layout->addSpacing(8);
    layout->addWidget(site);
    layout->addWidget(email);
    layout->addWidget(ok);
    setMinimumWidth(360);
}
