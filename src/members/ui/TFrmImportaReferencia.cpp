/*
 * Dialog for importing reference lists. The user chooses a list type and one or more files; for
 * municipalities only one file is allowed, plus an optional states file. Importar then runs the
 * matching ImportaReferencia routine for each file under a progress window and reports per-file
 * counts. instancia keeps a single parentless dialog that is deleted when the application quits.
 * Each programmatic show clears the previous choices and reapplies the type rules through
 * tipoMudou.
 */
#include "TFrmImportaReferencia.h"

#include "Aparencia.h"
#include "Dialogos.h"
#include "Erro.h"
#include "ImportaReferencia.h"
#include "Progresso.h"
#include "Sessao.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Alternating description and pattern entries, separated by '|', shared by both file pickers.
const QString kFiltro = QStringLiteral("Arquivos CSV|*.csv;*.txt|Todos os arquivos|*.*");

// Reports only the file name, not the path. For example: "cnae.csv: 10 incluídos, 2 atualizados, 0
// inalterados." The ignored-lines part, such as ", 3 linhas ignoradas", is added only when that
// count is above zero.
QString resumo(const QString& arquivo, const ImportaReferencia::Contagem& c) {
    QString t = QFileInfo(arquivo).fileName() + QStringLiteral(": ") + QString::number(c.inseridos)
                + QStringLiteral(" incluídos, ") + QString::number(c.atualizados) + QStringLiteral(" atualizados, ")
                + QString::number(c.inalterados) + QStringLiteral(" inalterados");
    if (c.ignorados > 0)
        t += QStringLiteral(", ") + QString::number(c.ignorados) + QStringLiteral(" linhas ignoradas");
    return t + QLatin1Char('.');
}

QToolButton* botaoArquivo(const QString& nome, QWidget* pai) {
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Escolher arquivo"));
    return b;
}

} // namespace

TFrmImportaReferencia::TFrmImportaReferencia(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmImportaReferencia"));
    setWindowTitle(QStringLiteral("Importar listas de referência"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(Aparencia::cabecalho(QStringLiteral("Importar listas de referência..."), this));
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    const auto rotulo = [this](const QString& t) {
        auto* r = new QLabel(t, this);
        r->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return r;
    };
    tipo_ = new QComboBox(this);
    tipo_->setObjectName(QStringLiteral("CmbTipo"));
    tipo_->addItems({QStringLiteral("CNAE (atividades econômicas)"), QStringLiteral("Naturezas jurídicas"),
                     QStringLiteral("Municípios")});
    g->addWidget(rotulo(QStringLiteral("Lista:")), 0, 0);
    g->addWidget(tipo_, 0, 1, 1, 2);
    arquivos_ = new QLineEdit(this);
    arquivos_->setObjectName(QStringLiteral("EdtArquivos"));
    arquivos_->setReadOnly(true);
    auto* escolhe = botaoArquivo(QStringLiteral("BtnArquivos"), this);
    g->addWidget(rotulo(QStringLiteral("Arquivo(s):")), 1, 0);
    g->addWidget(arquivos_, 1, 1);
    g->addWidget(escolhe, 1, 2);
    estados_ = new QLineEdit(this);
    estados_->setObjectName(QStringLiteral("EdtEstados"));
    estados_->setReadOnly(true);
    botaoEstados_ = botaoArquivo(QStringLiteral("BtnEstados"), this);
    rotuloEstados_ = rotulo(QStringLiteral("Arquivo de estados:"));
    g->addWidget(rotuloEstados_, 2, 0);
    g->addWidget(estados_, 2, 1);
    g->addWidget(botaoEstados_, 2, 2);
    auto* dica = new QLabel(QStringLiteral("Os municípios trazem o estado pela sigla ou pelo código do IBGE; neste "
                                           "caso informe também o arquivo de estados."),
                            this);
    dica->setWordWrap(true);
    dica->setEnabled(false);
    g->addWidget(dica, 3, 1, 1, 2);
    g->setColumnStretch(1, 1);
    l->addLayout(g);
    l->addStretch(1);
    importar_ = Aparencia::botao(QStringLiteral("Importar"), QStyle::SP_DialogApplyButton, this);
    importar_->setObjectName(QStringLiteral("BtnImportar"));
    auto* fechar = Aparencia::botao(QStringLiteral("Fechar"), QStyle::SP_DialogCloseButton, this);
    fechar->setObjectName(QStringLiteral("BtnFechar"));
    auto* lb = new QHBoxLayout;
    lb->addStretch(1);
    lb->addWidget(importar_);
    lb->addWidget(fechar);
    l->addLayout(lb);
    connect(tipo_, &QComboBox::currentIndexChanged, this, &TFrmImportaReferencia::tipoMudou);
    connect(escolhe, &QToolButton::clicked, this, &TFrmImportaReferencia::EscolheArquivos);
    connect(botaoEstados_, &QToolButton::clicked, this, &TFrmImportaReferencia::EscolheEstados);
    connect(importar_, &QPushButton::clicked, this, &TFrmImportaReferencia::Importar);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    // The width is fixed at 560 and the height comes from the layout's size hint.
    resize(560, sizeHint().height());
}

TFrmImportaReferencia& TFrmImportaReferencia::instancia() {
    // The QPointer becomes null if the dialog is destroyed, so a later call creates a fresh one
    // instead of returning a dangling reference.
    static QPointer<TFrmImportaReferencia> janela;
    if (!janela) {
        janela = new TFrmImportaReferencia;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, janela, &QObject::deleteLater);
    }
    return *janela;
}

// The base handler runs first. Spontaneous shows, for example a restore by the window system,
// return early and keep the user's picks.
void TFrmImportaReferencia::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    escolhidos_.clear();
    arquivos_->clear();
    estados_->clear();
    tipoMudou();
}

void TFrmImportaReferencia::tipoMudou() {
    // The states label, field and button are enabled only for Municipios. Leaving that type clears
    // the states path but keeps the chosen files.
    const bool municipios = tipo_->currentIndex() == Municipios;
    for (QWidget* w : {static_cast<QWidget*>(rotuloEstados_), static_cast<QWidget*>(estados_),
                       static_cast<QWidget*>(botaoEstados_)})
        w->setEnabled(municipios);
    if (!municipios)
        estados_->clear();
    // One municipalities file at a time.
    if (municipios && escolhidos_.size() > 1) {
        // For example, three CNAE files followed by a switch to Municípios keeps only the first
        // file, and the field then shows just that path.
        escolhidos_ = escolhidos_.mid(0, 1);
        arquivos_->setText(escolhidos_.value(0));
    }
}

void TFrmImportaReferencia::EscolheArquivos() {
    PedidoArquivo p;
    p.titulo = QStringLiteral("Arquivo(s) da lista de referência");
    p.filtro = kFiltro;
    Dialogos& d = *sessao().dialogos;
    const QStringList escolha =
        tipo_->currentIndex() == Municipios ? QStringList{d.abreArquivo(p)} : d.abreArquivos(p);
    if (escolha.isEmpty() || escolha.first().isEmpty())
        return;
    // A new pick replaces the earlier list instead of adding to it.
    escolhidos_ = escolha;
    arquivos_->setText(escolhidos_.join(QStringLiteral("; ")));
}

void TFrmImportaReferencia::EscolheEstados() {
    PedidoArquivo p;
    p.titulo = QStringLiteral("Arquivo de estados");
    p.filtro = kFiltro;
    const QString arquivo = sessao().dialogos->abreArquivo(p);
    // Cancelling keeps the states path that was chosen before.
    if (!arquivo.isEmpty())
        estados_->setText(arquivo);
}

// With no files chosen, it shows a message and returns false. The progress maximum is the file
// count, and the position is set to i+1 before each file is imported.
bool TFrmImportaReferencia::Importar() {
    Dialogos& d = *sessao().dialogos;
    if (escolhidos_.isEmpty()) {
        d.informacao(QStringLiteral("Informe o arquivo da lista de referência!"));
        return false;
    }
    QStringList linhas;
    try {
        Andamento andamento(QStringLiteral("Importar listas de referência"));
        andamento.maximo(escolhidos_.size());
        for (int i = 0; i < escolhidos_.size(); ++i) {
            const QString& a = escolhidos_[i];
            andamento.mensagem(QStringLiteral("Importando ") + QFileInfo(a).fileName() + QStringLiteral("..."));
            andamento.posicao(i + 1);
            // The type is read from the combo box for each file. The default branch covers
            // Municipios and passes the states path, which may be empty.
            switch (tipo_->currentIndex()) {
            case CNAE:
                linhas << resumo(a, ImportaReferencia::importaCNAE(a));
                break;
            case Naturezas:
                linhas << resumo(a, ImportaReferencia::importaNaturezas(a));
                break;
            default:
                linhas << resumo(a, ImportaReferencia::importaMunicipios(a, estados_->text()));
                break;
            }
        }
    } catch (const Erro& e) {
        d.erro(QStringLiteral("Houve um erro ao importar a lista de referência!\r\n\r\n") + e.texto());
        return false;
    }
    d.informacao(QStringLiteral("Importação concluída.\r\n\r\n") + linhas.join(QStringLiteral("\r\n")));
    return true;
}
