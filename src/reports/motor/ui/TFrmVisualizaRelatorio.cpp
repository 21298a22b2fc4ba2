/*
 * A modal preview dialog for a prepared report: a toolbar drives page navigation, zoom, text
 * search, printing and saving, while a VisualizadorPagina inside a scroll area draws the current
 * page. The viewer holds the 0-based page index and the zoom. This dialog works in 1-based page
 * numbers and, through atualiza, keeps the spin box and the total label in step after each move.
 * Search remembers the last text, page and item found, so repeated searches go forward and wrap
 * round the pages. Errors from printing and saving are shown through the session's dialogs.
 */
#include "TFrmVisualizaRelatorio.h"

#include "Dialogos.h"
#include "Erro.h"
#include "ImpressaoRelatorio.h"
#include "RelatorioPreparado.h"
#include "SaidaArquivo.h"
#include "Sessao.h"
#include "VisualizadorPagina.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

// Order matters: montaTela creates the viewer before it is given the report, and the fitted zoom
// is computed only once the report's page size is known. resizeEvent computes it again when the
// real viewport size arrives.
TFrmVisualizaRelatorio::TFrmVisualizaRelatorio(std::shared_ptr<RelatorioPreparado> relatorio, QWidget* pai)
    : QDialog(pai), relatorio_(std::move(relatorio)) {
    setObjectName(QStringLiteral("TFrmVisualizaRelatorio"));
    setWindowTitle(QStringLiteral("Visualização - ") + relatorio_->titulo);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(960, 720);
    montaTela();
    visualizador_->defineRelatorio(relatorio_.get());
    defineZoom(QStringLiteral("Largura da página"));
    atualiza();
}

TFrmVisualizaRelatorio::~TFrmVisualizaRelatorio() = default;

void TFrmVisualizaRelatorio::montaTela() {
    auto* barra = new QToolBar(this);
    // Adds a toolbar action with a text and an object name and connects its trigger to acao. The
    // object names keep plain spellings such as Proxima.
    auto botao = [&](const QString& texto, const QString& nome, auto acao) {
        QAction* a = barra->addAction(texto);
        a->setObjectName(nome);
        connect(a, &QAction::triggered, this, acao);
        return a;
    };
    botao(QStringLiteral("Primeira"), QStringLiteral("Primeira"), [this] { irParaPagina(1); });
    botao(QStringLiteral("Anterior"), QStringLiteral("Anterior"), [this] { irParaPagina(paginaAtual() - 1); });
    pagina_ = new QSpinBox(barra);
    pagina_->setObjectName(QStringLiteral("Pagina"));
    // The range is at least 1..1, so a report with no pages still gives a valid spin box.
    pagina_->setRange(1, std::max(1, relatorio_->numeroPaginas()));
    barra->addWidget(pagina_);
    total_ = new QLabel(barra);
    barra->addWidget(total_);
    // Typing or stepping in the spin box moves the page. atualiza blocks this signal when it
    // writes the value back, so the two do not call each other in a loop.
    connect(pagina_, &QSpinBox::valueChanged, this, [this](int v) { irParaPagina(v); });
    botao(QStringLiteral("Próxima"), QStringLiteral("Proxima"), [this] { irParaPagina(paginaAtual() + 1); });
    botao(QStringLiteral("Última"), QStringLiteral("Ultima"), [this] { irParaPagina(relatorio_->numeroPaginas()); });
    barra->addSeparator();
    zoom_ = new QComboBox(barra);
    zoom_->setObjectName(QStringLiteral("Zoom"));
    zoom_->addItems({QStringLiteral("Largura da página"), QStringLiteral("Página inteira"), QStringLiteral("50%"),
                     QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%")});
    // The combo is editable so that any percentage can be typed; defineZoom ignores text that is
    // not a positive number.
    zoom_->setEditable(true);
    barra->addWidget(zoom_);
    connect(zoom_, &QComboBox::textActivated, this, [this](const QString& z) { defineZoom(z); });
    barra->addSeparator();
    busca_ = new QLineEdit(barra);
    busca_->setObjectName(QStringLiteral("Busca"));
    busca_->setPlaceholderText(QStringLiteral("Localizar texto"));
    busca_->setMaximumWidth(180);
    barra->addWidget(busca_);
    // Empty text does nothing, and a failed search shows a message. Enter in the field and the
    // Localizar button share this handler.
    auto procura = [this] {
        if (!busca_->text().isEmpty() && !localiza(busca_->text()))
            sessao().dialogos->informacao(QStringLiteral("Texto não encontrado."));
    };
    connect(busca_, &QLineEdit::returnPressed, this, procura);
    botao(QStringLiteral("Localizar"), QStringLiteral("Localizar"), procura);
    barra->addSeparator();
    botao(QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), [this] { imprime(); });
    botao(QStringLiteral("Salvar"), QStringLiteral("Salvar"), [this] { salva(); });
    botao(QStringLiteral("Fechar"), QStringLiteral("Fechar"), [this] { reject(); });

    rolagem_ = new QScrollArea(this);
    rolagem_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    rolagem_->setBackgroundRole(QPalette::Dark);
    // Created without a parent; setWidget gives the scroll area ownership of it.
    visualizador_ = new VisualizadorPagina;
    rolagem_->setWidget(visualizador_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barra);
    layout->addWidget(rolagem_, 1);
}

int TFrmVisualizaRelatorio::paginaAtual() const {
    return visualizador_->pagina() + 1;
}

void TFrmVisualizaRelatorio::irParaPagina(int numero) {
    // Out-of-range numbers are clamped, so Anterior on page 1 and Próxima on the last page stay
    // where they are. atualiza still runs to bring the spin box back in line.
    const int n = std::clamp(numero, 1, std::max(1, relatorio_->numeroPaginas()));
    if (n != paginaAtual())
        visualizador_->definePagina(n - 1);
    atualiza();
}

double TFrmVisualizaRelatorio::zoom() const {
    return visualizador_->zoom();
}

void TFrmVisualizaRelatorio::defineZoom(const QString& zoom) {
    // The page's screen size at zoom 1 is report pixels times screen dpi over 96, and 24 pixels
    // come off each side of the viewport. With a 984-pixel-wide viewport and a 794-pixel page at
    // 96 dpi, page width gives 960/794 ≈ 1.21.
    const QSizeF pagina = visualizador_->tamanhoPagina() * logicalDpiX() / 96.0;
    const QSize area = rolagem_->viewport()->size() - QSize(24, 24);
    double z = 1;
    if (zoom == QLatin1String("Largura da página")) {
        z = area.width() / pagina.width();
    } else if (zoom == QLatin1String("Página inteira")) {
        z = std::min(area.width() / pagina.width(), area.height() / pagina.height());
    } else {
        // The percent sign and surrounding spaces are ignored, so "150 %" gives 1.5; the viewer
        // then clamps the result to 0.1..8.
        QString t = zoom;
        t.remove(QLatin1Char('%'));
        bool ok = false;
        const double v = t.trimmed().toDouble(&ok);
        if (!ok || v <= 0)
            return;
        z = v / 100.0;
    }
    visualizador_->defineZoom(z);
    // The combo keeps showing the zoom that was asked for, so resizeEvent can tell a fitted zoom
    // from a fixed percentage.
    if (zoom_->currentText() != zoom)
        zoom_->setCurrentText(zoom);
}

void TFrmVisualizaRelatorio::atualiza() {
    // Blocks valueChanged so that writing the current page back does not call irParaPagina again.
    const QSignalBlocker b(pagina_);
    pagina_->setValue(paginaAtual());
    total_->setText(QStringLiteral(" de %1 ").arg(relatorio_->numeroPaginas()));
}

bool TFrmVisualizaRelatorio::localiza(const QString& texto) {
    // A new text starts from the first item of the page on screen; the same text carries on after
    // the last item found.
    if (texto != ultimaBusca_) {
        ultimaBusca_ = texto;
        achadoPagina_ = visualizador_->pagina();
        achadoItem_ = -1;
    }
    const int n = relatorio_->numeroPaginas();
    // k runs to n inclusive, so the starting page is visited a second time from its first item,
    // which covers the items before the last hit. max(1, n) keeps the modulo from dividing by
    // zero.
    for (int k = 0; k <= n; ++k) {
        const int indice = (achadoPagina_ + k) % std::max(1, n);
        const PaginaRelatorio p = relatorio_->pagina(indice);
        const int inicio = k == 0 ? achadoItem_ + 1 : 0;
        for (int i = inicio; i < p.itens.size(); ++i) {
            const ItemPagina& it = p.itens[i];
            if (it.tipo == TipoItem::Texto && relatorio_->textoItem(it, p).contains(texto, Qt::CaseInsensitive)) {
                achadoPagina_ = indice;
                achadoItem_ = i;
                visualizador_->definePagina(indice);
                // The highlight starts at the text's offset within the item and is narrowed by the
                // same amount.
                const QRectF caixa(it.x + it.deslocamento, it.y, it.w - it.deslocamento, it.h);
                visualizador_->destaca(caixa);
                // The same scale the viewer paints with, so the scroll target lands on the centre
                // of the box; 50 and 80 are the margins kept round it.
                const double e = visualizador_->zoom() * logicalDpiX() / 96.0;
                rolagem_->ensureVisible(int(caixa.center().x() * e), int(caixa.center().y() * e), 50, 80);
                atualiza();
                return true;
            }
        }
    }
    // After a full pass with no hit, the next search for the same text starts again at the first
    // item of the remembered page.
    achadoItem_ = -1;
    return false;
}

// An Erro thrown while printing is shown as a message rather than leaving the dialog.
void TFrmVisualizaRelatorio::imprimeEm(QPrinter& impressora, int primeira, int ultima) {
    try {
        ImpressaoRelatorio::imprimeConforme(*relatorio_, impressora, primeira, ultima);
    } catch (const Erro& e) {
        sessao().dialogos->erro(e.texto());
    }
}

void TFrmVisualizaRelatorio::imprime() {
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(relatorio_->titulo);
    // The range is preset to the whole report, and the dialog only offers pages 1 to the page
    // count.
    impressora.setFromTo(1, relatorio_->numeroPaginas());
    QPrintDialog dialogo(&impressora, this);
    dialogo.setMinMax(1, relatorio_->numeroPaginas());
    if (dialogo.exec() != QDialog::Accepted)
        return;
    // By default every page is printed. A page range takes the dialog's from and to pages, and
    // CurrentPage prints only the page on screen.
    int primeira = 1, ultima = 0;
    if (impressora.printRange() == QPrinter::PageRange) {
        primeira = impressora.fromPage();
        ultima = impressora.toPage();
    } else if (impressora.printRange() == QPrinter::CurrentPage) {
        primeira = ultima = paginaAtual();
    }
    imprimeEm(impressora, primeira, ultima);
}

void TFrmVisualizaRelatorio::salva() {
    // The file dialog opens in the system folder and suggests the title plus .pdf; an empty answer
    // means it was cancelled.
    PedidoArquivo pedido;
    pedido.titulo = QStringLiteral("Salvar relatório");
    pedido.filtro = SaidaArquivo::filtro();
    pedido.pasta = sessao().PastaSistema;
    pedido.sugerido = relatorio_->titulo + QStringLiteral(".pdf");
    const QString arquivo = sessao().dialogos->salvaArquivo(pedido);
    if (arquivo.isEmpty())
        return;
    try {
        SaidaArquivo::grava(*relatorio_, arquivo);
    } catch (const Erro& e) {
        sessao().dialogos->erro(e.texto());
    }
}

// PageUp and PageDown step one page, and Ctrl+Home and Ctrl+End go to the first and last pages.
// Plus zooms by ×1.25 and minus by ×0.8, so 100% becomes 125% and then 100% again. Ctrl+F selects
// the search field, and every other key goes on to QDialog.
void TFrmVisualizaRelatorio::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_PageDown: irParaPagina(paginaAtual() + 1); return;
    case Qt::Key_PageUp: irParaPagina(paginaAtual() - 1); return;
    case Qt::Key_Home:
        if (e->modifiers() & Qt::ControlModifier) { irParaPagina(1); return; }
        break;
    case Qt::Key_End:
        if (e->modifiers() & Qt::ControlModifier) { irParaPagina(relatorio_->numeroPaginas()); return; }
        break;
    case Qt::Key_Plus: defineZoom(QStringLiteral("%1%").arg(int(zoom() * 125))); return;
    case Qt::Key_Minus: defineZoom(QStringLiteral("%1%").arg(int(zoom() * 80))); return;
    case Qt::Key_F:
        if (e->modifiers() & Qt::ControlModifier) { busca_->setFocus(); busca_->selectAll(); return; }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(e);
}

void TFrmVisualizaRelatorio::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // zoom_ is checked in case a resize arrives before montaTela has built the combo. Only the
    // fitted zooms are computed again; a fixed percentage keeps its value.
    const QString z = zoom_ ? zoom_->currentText() : QString();
    if (z == QLatin1String("Largura da página") || z == QLatin1String("Página inteira"))
        defineZoom(z);
}
