/*
 * Dashboard dialog. atualiza() rebuilds the Painel with today's date and queries every table;
 * monta() then rebuilds one tab per table, each a chart beside a grid. Period changes, the per-day
 * box, F5 and the first program-driven show all go through atualiza(). Copy and export use the
 * tables already loaded. Clicking a fee bar opens the matching fees in TFrmExibeDados.
 */
#include "TFrmPainel.h"

#include "Acesso.h"
#include "Dialogos.h"
#include "Erro.h"
#include "Auditoria.h"
#include "GraficosPainel.h"
#include "Sessao.h"
#include "TFrmExibeDados.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

// Starts with the default twelve months ending today.
TFrmPainel::TFrmPainel(QWidget* parent) : QDialog(parent), painel_(Painel::padrao(sessao().relogio.hoje())) {
    setObjectName(QStringLiteral("FrmPainel"));
    setWindowTitle(QStringLiteral("Painel"));
    resize(1000, 640);

    auto* topo = new QHBoxLayout;
    // Makes a button and connects both its click and an optional shortcut to the same slot.
    const auto botao = [&](const QString& texto, const QString& nome, const QKeySequence& tecla, void (TFrmPainel::*acao)()) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, acao);
        if (!tecla.isEmpty())
            connect(new QShortcut(tecla, this), &QShortcut::activated, this, acao);
        topo->addWidget(b);
        return b;
    };
    botao(QStringLiteral("Período [F2]"), QStringLiteral("BotaoPeriodo"), Qt::Key_F2, &TFrmPainel::escolhePeriodo);
    periodo_ = new QLabel(this);
    periodo_->setObjectName(QStringLiteral("RotuloPeriodo"));
    topo->addWidget(periodo_);
    porDia_ = new QCheckBox(QStringLiteral("Caixa por dia"), this);
    porDia_->setObjectName(QStringLiteral("CaixaPorDia"));
    // The per-day cash table is a different query, so toggling re-queries everything.
    connect(porDia_, &QCheckBox::toggled, this, &TFrmPainel::atualiza);
    topo->addWidget(porDia_);
    topo->addStretch(1);
    botao(QStringLiteral("Atualizar [F5]"), QStringLiteral("BotaoAtualizar"), Qt::Key_F5, &TFrmPainel::atualiza);
    botao(QStringLiteral("Copiar tabela"), QStringLiteral("BotaoCopiar"), QKeySequence(), &TFrmPainel::copiaTabela);
    botao(QStringLiteral("Exportar planilha [Ctrl+E]"), QStringLiteral("BotaoExportar"), QKeySequence(Qt::CTRL | Qt::Key_E),
          &TFrmPainel::exportaPlanilha);
    auto* sair = new QPushButton(QStringLiteral("Sair [ESC]"), this);
    sair->setObjectName(QStringLiteral("BotaoSair"));
    sair->setAutoDefault(false);
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
    topo->addWidget(sair);

    abas_ = new QTabWidget(this);
    abas_->setObjectName(QStringLiteral("Abas"));
    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(abas_, 1);
}

TFrmPainel& TFrmPainel::instancia() {
    // Created on first call and never deleted; every caller shares this one dialog.
    static TFrmPainel* j = new TFrmPainel;
    return *j;
}

void TFrmPainel::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only shows driven by the program refresh; window-system shows, such as restoring from
    // minimised, keep the current data.
    if (!e->spontaneous())
        atualiza();
}

void TFrmPainel::definePeriodo(const QDate& inicio, const QDate& fim) {
    // When hidden, the new period waits for the next show to load.
    painel_ = Painel(inicio, fim, sessao().relogio.hoje());
    if (isVisible())
        atualiza();
}

void TFrmPainel::escolhePeriodo() {
    const auto p = sessao().dialogos->pedePeriodo(painel_.inicio(), painel_.fim());
    if (p)
        definePeriodo(p->first, p->second);
}

void TFrmPainel::atualiza() {
    // Rebuilt so `hoje` follows the clock even if the date changes while the dialog stays open.
    painel_ = Painel(painel_.inicio(), painel_.fim(), sessao().relogio.hoje());
    periodo_->setText(QStringLiteral("%1 a %2").arg(painel_.inicio().toString(QStringLiteral("MM/yyyy")),
                                                    painel_.fim().toString(QStringLiteral("MM/yyyy"))));
    try {
        tabelas_ = painel_.tabelas(porDia_->isChecked());
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QString::fromLatin1(metaObject()->className()), QStringLiteral("ErroBanco"),
                   e.texto()});
        return;
    }
    monta();
}

void TFrmPainel::monta() {
    // The current tab is remembered; with no tabs it is −1, hence max(0, …) below.
    const int atual = abas_->currentIndex();
    while (abas_->count() > 0) {
        QWidget* w = abas_->widget(0);
        abas_->removeTab(0);
        // removeTab only detaches the page; deleteLater frees it once control returns to the event
        // loop.
        w->deleteLater();
    }
    for (int i = 0; i < tabelas_.size(); ++i) {
        const TabelaPainel& t = tabelas_[i];
        QChart* g = nullptr;
        // The index follows Painel::tabelas(): 0 fees, 3 cash, 4 due dates.
        switch (i) {
        case 0:
            g = GraficosPainel::mensalidades(t, [this](int linha, Painel::Estado e) { abreMensalidades(linha, e); });
            break;
        case 3: g = GraficosPainel::caixa(t); break;
        // The due-date chart plots the two amount columns.
        case 4: g = GraficosPainel::barras(t, {2, 4}); break;
        // Associates and new associates plot their count column.
        default: g = GraficosPainel::barras(t, {1}); break;
        }
        auto* divisao = new QSplitter(Qt::Horizontal);
        auto* vista = new QChartView(g, divisao);
        vista->setObjectName(QStringLiteral("Grafico"));
        vista->setRenderHint(QPainter::Antialiasing);
        auto* grade = new QTableView(divisao);
        grade->setObjectName(QStringLiteral("Tabela"));
        grade->setModel(GraficosPainel::modelo(t, grade));
        grade->verticalHeader()->hide();
        grade->resizeColumnsToContents();
        // The chart takes the larger part; a wide table scrolls beside it.
        divisao->setStretchFactor(0, 3);
        divisao->setStretchFactor(1, 2);
        divisao->setSizes({600, 400});
        abas_->addTab(divisao, t.titulo);
    }
    abas_->setCurrentIndex(std::max(0, atual));
}

QChartView* TFrmPainel::grafico(int aba) const {
    QWidget* w = abas_->widget(aba);
    // Found by the object names set in monta(); null when the tab does not exist.
    return w ? w->findChild<QChartView*>(QStringLiteral("Grafico")) : nullptr;
}

QTableView* TFrmPainel::tabela(int aba) const {
    QWidget* w = abas_->widget(aba);
    return w ? w->findChild<QTableView*>(QStringLiteral("Tabela")) : nullptr;
}

void TFrmPainel::copiaTabela() {
    const int i = abas_->currentIndex();
    // With no tabs the index is −1 and nothing is copied.
    if (i >= 0 && i < tabelas_.size())
        QApplication::clipboard()->setText(GraficosPainel::texto(tabelas_[i]));
}

void TFrmPainel::exportaPlanilha() {
    Dialogos& d = *sessao().dialogos;
    QString caminho = d.salvaArquivo({QStringLiteral("Exportar planilha"), QStringLiteral("Planilha do Excel (*.xlsx)"), {},
                                      QStringLiteral("Painel.xlsx")});
    if (caminho.isEmpty())
        return;
    // Adds the extension when the chosen name lacks it.
    if (!caminho.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        caminho += QStringLiteral(".xlsx");
    try {
        // Exports the tables already shown, without re-querying. A false return (cancelled) shows
        // no message.
        if (Painel::gravaXlsx(tabelas_, caminho))
            d.informacao(QStringLiteral("Planilha gravada em %1.").arg(caminho));
    } catch (const Erro& e) {
        d.erro(e.texto());
    }
}

void TFrmPainel::abreMensalidades(int linha, Painel::Estado estado) {
    // `linha` comes from the clicked bar and indexes the fee table's months.
    if (tabelas_.isEmpty() || linha < 0 || linha >= tabelas_[0].datas.size())
        return;
    // The fee list belongs to the fee screen: the same right opens it.
    if (!VerificaAcesso(QStringLiteral("Mensalidades1"), QStringLiteral("Form1"))) {
        sessao().dialogos->informacao(QStringLiteral("Você não tem acesso a esta função!"));
        return;
    }
    const QDate mes = tabelas_[0].datas[linha];
    // `mes` is the row's first day; the query covers that whole month in the clicked state.
    const auto [sql, binds] = painel_.consultaMensalidades(mes, estado);
    // A modal dialog on the stack: exec() blocks until it closes.
    TFrmExibeDados j(this);
    j.setWindowTitle(QStringLiteral("Mensalidades de %1 - %2")
                         .arg(mes.toString(QStringLiteral("MM/yyyy")), tabelas_[0].colunas[Painel::colunaQuantidade(estado)].titulo));
    try {
        j.defineConsulta(sql, binds);
    } catch (const Erro& e) {
        GravaErro({objectName(), QString(), QString::fromLatin1(metaObject()->className()), QStringLiteral("ErroBanco"),
                   e.texto()});
        // If the query fails, the error is logged and the dialog is never shown.
        return;
    }
    j.exec();
}
