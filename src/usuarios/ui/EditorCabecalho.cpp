/*
 * Rich-text editor widget with a formatting toolbar. carrega reads RTF into the QTextEdit through
 * LeitorRtf, and rtf() writes it back through EscritorRtf. Each toolbar action builds a partial
 * QTextCharFormat and passes it to mescla, which merges it into the selection, or into the format
 * for the next typed text when nothing is selected. formatoMudou and cursorMudou do the reverse:
 * they show the format at the cursor on the controls, and atualizando_ makes mescla ignore formats
 * during that refresh. modificado_ is set by any change to the content and reset by carrega.
 */
#include "EditorCabecalho.h"

#include "EscritorRtf.h"
#include "LeitorRtf.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Four lines laid out as the alignment they stand for: no icon theme is needed.
QIcon iconeAlinhamento(Qt::Alignment a) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(QPen(QColor(40, 40, 40), 2));
    // The widths alternate long and short. The x position follows the alignment: left starts at 1;
    // right at 15 - w, so a width of 9 starts at 6 and ends at 14; centre at (16 - w) / 2, which
    // is 3 for a width of 9. The four lines sit at y = 2, 6, 10 and 14.
    const int larguras[] = {14, 9, 14, 9};
    for (int i = 0; i < 4; ++i) {
        const int w = larguras[i];
        const int x = a == Qt::AlignLeft ? 1 : a == Qt::AlignRight ? 15 - w : (16 - w) / 2;
        const int y = 2 + i * 4;
        g.drawLine(x, y, x + w - 1, y);
    }
    return QIcon(p);
}

QIcon iconeCor(const QColor& cor) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(11);
    g.setFont(f);
    g.setPen(QColor(40, 40, 40));
    // The letter takes the top 12 pixels and the colour bar fills the bottom 4 rows, so the icon
    // shows the current colour.
    g.drawText(QRect(0, 0, 16, 12), Qt::AlignCenter, QStringLiteral("A"));
    g.fillRect(QRect(1, 12, 14, 4), cor);
    return QIcon(p);
}

} // namespace

const QList<int>& EditorCabecalho::tamanhos() {
    // The preset point sizes shown in the size list; any other size of up to three digits can be
    // typed.
    static const QList<int> t{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 28, 32, 38, 42, 48, 56, 72};
    return t;
}

EditorCabecalho::EditorCabecalho(QWidget* parent) : QWidget(parent) {
    texto_ = new QTextEdit(this);
    texto_->setObjectName(QStringLiteral("RichEdit1"));
    texto_->setAcceptRichText(true);
    texto_->setTabChangesFocus(true);

    fontes_ = new QComboBox(this);
    fontes_->setObjectName(QStringLiteral("CbFonte"));
    fontes_->setToolTip(QStringLiteral("Fonte"));
    // Click focus only, so moving through the form with Tab stays in the text.
    fontes_->setFocusPolicy(Qt::ClickFocus);
    // The families the system offers; printers use the same families here.
    QStringList familias = QFontDatabase::families();
    // Duplicate family names are removed so each family appears once in the list.
    familias.removeDuplicates();
    fontes_->addItems(familias);
    fontes_->setMinimumWidth(180);
    fontes_->setMaxVisibleItems(20);

    tamanho_ = new QComboBox(this);
    tamanho_->setObjectName(QStringLiteral("CbTamanho"));
    tamanho_->setToolTip(QStringLiteral("Tamanho"));
    tamanho_->setEditable(true);
    // NoInsert means a typed size is applied but never added to the list.
    tamanho_->setInsertPolicy(QComboBox::NoInsert);
    tamanho_->setFocusPolicy(Qt::ClickFocus);
    for (int t : tamanhos())
        tamanho_->addItem(QString::number(t));
    // The validator allows zero to three digits. An empty entry converts to 0, which aplicaTamanho
    // ignores.
    tamanho_->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), tamanho_));
    tamanho_->setFixedWidth(tamanho_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 40);

    negrito_ = botao(QStringLiteral("BtnNegrito"), QStringLiteral("Negrito"), true);
    negrito_->setText(QStringLiteral("N"));
    QFont f = negrito_->font();
    f.setBold(true);
    negrito_->setFont(f);
    italico_ = botao(QStringLiteral("BtnItalico"), QStringLiteral("Itálico"), true);
    italico_->setText(QStringLiteral("I"));
    f = italico_->font();
    f.setItalic(true);
    italico_->setFont(f);
    sublinhado_ = botao(QStringLiteral("BtnSublinhado"), QStringLiteral("Sublinhado"), true);
    sublinhado_->setText(QStringLiteral("S"));
    f = sublinhado_->font();
    f.setUnderline(true);
    sublinhado_->setFont(f);
    esquerda_ = botao(QStringLiteral("BtnEsquerda"), QStringLiteral("Alinhar à esquerda"), true);
    centro_ = botao(QStringLiteral("BtnCentro"), QStringLiteral("Centralizar"), true);
    direita_ = botao(QStringLiteral("BtnDireita"), QStringLiteral("Alinhar à direita"), true);
    esquerda_->setIcon(iconeAlinhamento(Qt::AlignLeft));
    centro_->setIcon(iconeAlinhamento(Qt::AlignHCenter));
    direita_->setIcon(iconeAlinhamento(Qt::AlignRight));
    cor_ = botao(QStringLiteral("BtnCor"), QStringLiteral("Cor da fonte"), false);
    cor_->setIcon(iconeCor(Qt::black));

    auto* barra = new QHBoxLayout;
    barra->setSpacing(3);
    barra->addWidget(fontes_);
    barra->addWidget(tamanho_);
    barra->addSpacing(6);
    for (QToolButton* b : {negrito_, italico_, sublinhado_})
        barra->addWidget(b);
    barra->addSpacing(6);
    for (QToolButton* b : {esquerda_, centro_, direita_})
        barra->addWidget(b);
    barra->addSpacing(6);
    barra->addWidget(cor_);
    barra->addStretch(1);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(barra);
    l->addWidget(texto_, 1);

    connect(fontes_, &QComboBox::activated, this, [this](int i) { aplicaFonte(fontes_->itemText(i)); });
    connect(tamanho_, &QComboBox::activated, this,
            [this](int i) { aplicaTamanho(tamanho_->itemText(i).toInt()); });
    connect(tamanho_->lineEdit(), &QLineEdit::returnPressed, this, &EditorCabecalho::tamanhoDigitado);
    // clicked carries the button's new checked state, which sets or clears the attribute.
    connect(negrito_, &QToolButton::clicked, this, [this](bool b) {
        QTextCharFormat c;
        c.setFontWeight(b ? QFont::Bold : QFont::Normal);
        mescla(c);
    });
    connect(italico_, &QToolButton::clicked, this, [this](bool b) {
        QTextCharFormat c;
        c.setFontItalic(b);
        mescla(c);
    });
    connect(sublinhado_, &QToolButton::clicked, this, [this](bool b) {
        QTextCharFormat c;
        c.setFontUnderline(b);
        mescla(c);
    });
    connect(esquerda_, &QToolButton::clicked, this, [this] { aplicaAlinhamento(Qt::AlignLeft); });
    connect(centro_, &QToolButton::clicked, this, [this] { aplicaAlinhamento(Qt::AlignHCenter); });
    connect(direita_, &QToolButton::clicked, this, [this] { aplicaAlinhamento(Qt::AlignRight); });
    connect(cor_, &QToolButton::clicked, this, &EditorCabecalho::escolheCor);
    // Programmatic changes set the flag too, which is why carrega resets it after loading.
    connect(texto_->document(), &QTextDocument::contentsChanged, this, [this] { modificado_ = true; });
    connect(texto_, &QTextEdit::currentCharFormatChanged, this, &EditorCabecalho::formatoMudou);
    connect(texto_, &QTextEdit::cursorPositionChanged, this, &EditorCabecalho::cursorMudou);
}

QToolButton* EditorCabecalho::botao(const QString& nome, const QString& dica, bool marcavel) {
    auto* b = new QToolButton(this);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setAccessibleName(dica);
    b->setCheckable(marcavel);
    // NoFocus keeps the text editor focused, and with it the selection the format applies to.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(26, 24);
    return b;
}

QToolButton* EditorCabecalho::alinhamento(Qt::Alignment a) const {
    // Any alignment other than right or horizontal centre maps to the left button.
    return a == Qt::AlignRight ? direita_ : a == Qt::AlignHCenter ? centro_ : esquerda_;
}

void EditorCabecalho::carrega(const QString& rtf) {
    QTextDocument* doc = texto_->document();
    doc->clear();
    // Empty RTF leaves an empty document.
    if (!rtf.isEmpty())
        LeitorRtf::le(rtf, *doc);
    texto_->moveCursor(QTextCursor::Start);
    // Reset after reading, because loading the document fires contentsChanged.
    modificado_ = false;
    // The toolbar is refreshed from the format at the start of the loaded text.
    formatoMudou(texto_->currentCharFormat());
    cursorMudou();
}

QString EditorCabecalho::rtf() const {
    return EscritorRtf::escreveTexto(*texto_->document());
}

void EditorCabecalho::mescla(const QTextCharFormat& f) {
    // Formats arriving while formatoMudou refreshes the controls are dropped, so showing a state
    // never applies it.
    if (atualizando_)
        return;
    texto_->mergeCurrentCharFormat(f);
    texto_->setFocus();
}

void EditorCabecalho::aplicaFonte(const QString& familia) {
    if (familia.isEmpty())
        return;
    QTextCharFormat f;
    f.setFontFamilies({familia});
    mescla(f);
}

void EditorCabecalho::aplicaTamanho(int pontos) {
    // Zero or negative sizes, such as an empty typed entry, are ignored.
    if (pontos <= 0)
        return;
    QTextCharFormat f;
    f.setFontPointSize(pontos);
    mescla(f);
}

void EditorCabecalho::tamanhoDigitado() {
    aplicaTamanho(tamanho_->currentText().toInt());
}

void EditorCabecalho::aplicaCor(const QColor& cor) {
    if (!cor.isValid())
        return;
    QTextCharFormat f;
    f.setForeground(cor);
    mescla(f);
    cor_->setIcon(iconeCor(cor));
}

void EditorCabecalho::escolheCor() {
    const QColor atual = texto_->currentCharFormat().foreground().color();
    // QColorDialog::getColor returns an invalid colour when cancelled, and aplicaCor then does
    // nothing.
    aplicaCor(QColorDialog::getColor(atual, this, QStringLiteral("Cor da fonte")));
}

void EditorCabecalho::aplicaAlinhamento(Qt::Alignment a) {
    texto_->setAlignment(a);
    // Called directly so the alignment buttons reflect the new alignment at once.
    cursorMudou();
    texto_->setFocus();
}

void EditorCabecalho::formatoMudou(const QTextCharFormat& f) {
    atualizando_ = true;
    // Any weight from Bold up counts as bold.
    negrito_->setChecked(f.fontWeight() >= QFont::Bold);
    italico_->setChecked(f.fontItalic());
    sublinhado_->setChecked(f.fontUnderline());
    const QStringList familias = f.fontFamilies().toStringList();
    const QString familia =
        familias.isEmpty() ? texto_->document()->defaultFont().family() : familias.first();
    int i = fontes_->findText(familia, Qt::MatchFixedString);
    // A font the stored text names but this machine lacks is still shown by its name.
    if (i < 0 && !familia.isEmpty()) {
        fontes_->insertItem(0, familia);
        i = 0;
    }
    fontes_->setCurrentIndex(i);
    const double pontos =
        f.fontPointSize() > 0 ? f.fontPointSize() : texto_->document()->defaultFont().pointSizeF();
    // Fractional sizes are rounded for display, so 10.5 shows as 11. A size of 0 falls back to the
    // document default.
    tamanho_->setEditText(QString::number(qRound(pontos)));
    cor_->setIcon(
        iconeCor(f.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : f.foreground().color()));
    atualizando_ = false;
}

void EditorCabecalho::cursorMudou() {
    const Qt::Alignment a = texto_->alignment() & Qt::AlignHorizontal_Mask;
    // An alignment of 0, meaning none was set, counts as left. Leading and trailing count as left
    // and right.
    esquerda_->setChecked(a == Qt::AlignLeft || a == Qt::AlignLeading || a == 0);
    centro_->setChecked(a == Qt::AlignHCenter);
    direita_->setChecked(a == Qt::AlignRight || a == Qt::AlignTrailing);
}
