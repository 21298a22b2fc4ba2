/*
 * Provides a rich-text editor dialog for the text of one report object, stored as property 37 of
 * that object. carrega reads the object's kind, its report's query and the stored text, fills the
 * Auto texto menu with the query's column names, and loads the text through defineTexto, which
 * reads either RTF or plain text. Actions are made by cria and kept in acoes_ under their object
 * names, where the constructor and mostraFormato look them up. mostraFormato keeps the font boxes
 * and the checkable actions in step with the cursor. Salvar writes the text back in a form chosen
 * by the object's kind, while Abrir and SalvarComo exchange the document with files.
 */
#include "TFrmEditor.h"

#include "ColunasConsulta.h"
#include "Dialogos.h"
#include "Erro.h"
#include "EscritorRtf.h"
#include "ExpandeSQL.h"
#include "LeitorRtf.h"
#include "ObjetosRelatorio.h"
#include "Sessao.h"
#include "Sql.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Object kinds for which Salvar writes a value; the kind is the idtipo column that carrega reads.
constexpr int kMemo = 8;
constexpr int kTextoRico = 10;

const QString kFiltroAbrir =
    QStringLiteral("Arquivos Rich Text Format|*.rtf|Arquivos do Word|*.doc|Arquivos texto|*.txt ");

// Text files of the office are often in the Windows code page.
QString textoDeArquivo(const QByteArray& b) {
    // Example: a file whose é is the single byte 0xE9 is not valid UTF-8. It decodes with a
    // replacement character and is then read again as Latin-1, which gives é.
    QString t = QString::fromUtf8(b);
    if (t.contains(QChar::ReplacementCharacter))
        t = QString::fromLatin1(b);
    return t;
}

// Small toolbar pictures drawn here, so the editor does not depend on an icon theme.
QIcon iconeLetra(const QString& letra, bool negrito, bool italico, bool sublinhado,
                 const QColor& barra = {}) {
    QPixmap p(20, 20);
    p.fill(Qt::transparent);
    QPainter g(&p);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(15);
    f.setBold(negrito);
    f.setItalic(italico);
    f.setUnderline(sublinhado);
    g.setFont(f);
    g.setPen(Qt::black);
    // With a valid bar colour, the letter is centred in the top 16 rows and a 14 by 3 bar is
    // filled at row 16. The default QColor is invalid, so by default no bar is drawn.
    g.drawText(QRect(0, 0, 20, barra.isValid() ? 16 : 20), Qt::AlignCenter, letra);
    if (barra.isValid())
        g.fillRect(QRect(3, 16, 14, 3), barra);
    return QIcon(p);
}

QIcon iconeAlinhamento(Qt::Alignment a) {
    QPixmap p(20, 20);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(QPen(Qt::black, 1.5));
    // Four strokes 4 pixels apart, long and short in turn. Centred x is (20 - w) / 2;
    // right-aligned x is 17 - w, so each stroke ends at 17; otherwise x is 3. For w = 9, centred
    // gives 5 and right gives 8.
    const int larguras[] = {14, 9, 14, 9};
    for (int i = 0; i < 4; ++i) {
        const int w = larguras[i];
        const int x = a & Qt::AlignHCenter ? (20 - w) / 2 : a & Qt::AlignRight ? 17 - w : 3;
        g.drawLine(x, 4 + i * 4, x + w, 4 + i * 4);
    }
    return QIcon(p);
}

} // namespace

TFrmEditor::TFrmEditor(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("FrmEditor"));
    setWindowTitle(QStringLiteral("Editor de Textos"));
    resize(760, 520);

    editor_ = new QTextEdit(this);
    editor_->setObjectName(QStringLiteral("RichEdit1"));
    editor_->setAcceptRichText(true);
    // A custom policy lets the handler below add the alignment actions to the standard menu.
    editor_->setContextMenuPolicy(Qt::CustomContextMenu);

    cria(QStringLiteral("Abrir1"), QStringLiteral("Abrir"), [this] { Abrir(); });
    cria(
        QStringLiteral("Salvar1"), QStringLiteral("Salvar"), [this] { Salvar(); },
        QKeySequence(QStringLiteral("Ctrl+S")));
    cria(QStringLiteral("Salvarcomo1"), QStringLiteral("Salvar como"), [this] { SalvarComo(); });
    cria(QStringLiteral("Sair1"), QStringLiteral("Sair"), [this] { reject(); });
    cria(
        QStringLiteral("Copiar1"), QStringLiteral("Copiar"), [this] { editor_->copy(); },
        QKeySequence(QStringLiteral("Ctrl+C")));
    cria(
        QStringLiteral("Colar1"), QStringLiteral("Colar"), [this] { editor_->paste(); },
        QKeySequence(QStringLiteral("Ctrl+V")));
    cria(
        QStringLiteral("Selecionartudo1"), QStringLiteral("Selecionar tudo"),
        [this] { editor_->selectAll(); }, QKeySequence(QStringLiteral("Ctrl+A")));
    cria(
        QStringLiteral("Localizar1"), QStringLiteral("Localizar"), [this] { Localizar(); },
        QKeySequence(QStringLiteral("Ctrl+L")));
    cria(QStringLiteral("Esquerda1"), QStringLiteral("Esquerda"), [this] { alinha(Qt::AlignLeft); });
    cria(QStringLiteral("Centro1"), QStringLiteral("Centro"), [this] { alinha(Qt::AlignHCenter); });
    cria(QStringLiteral("Direita1"), QStringLiteral("Direita"), [this] { alinha(Qt::AlignRight); });
    cria(QStringLiteral("Negrito1"), QStringLiteral("Negrito"), [this] {
        // The action is checkable, so Qt has already flipped its state when triggered fires.
        // isChecked therefore gives the new state, and true turns bold on.
        const bool sim = acoes_.value(QStringLiteral("Negrito1"))->isChecked();
        aplicaFormato([sim](QTextCharFormat& f) { f.setFontWeight(sim ? QFont::Bold : QFont::Normal); });
    });
    cria(QStringLiteral("Italico1"), QStringLiteral("Itálico"), [this] {
        const bool sim = acoes_.value(QStringLiteral("Italico1"))->isChecked();
        aplicaFormato([sim](QTextCharFormat& f) { f.setFontItalic(sim); });
    });
    cria(QStringLiteral("Sublinhado1"), QStringLiteral("Sublinhado"), [this] {
        const bool sim = acoes_.value(QStringLiteral("Sublinhado1"))->isChecked();
        aplicaFormato([sim](QTextCharFormat& f) { f.setFontUnderline(sim); });
    });
    cria(QStringLiteral("Cor1"), QStringLiteral("Cor"), [this] {
        const QColor atual = editor_->currentCharFormat().foreground().color();
        // When escolheCor is set, it replaces the dialog and returns no value on cancel. The
        // dialog's own cancel gives an invalid colour, which maps to no value here, so nothing
        // changes.
        const std::optional<QColor> cor = escolheCor ? escolheCor(atual) : [&]() -> std::optional<QColor> {
            const QColor c = QColorDialog::getColor(atual, this);
            return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
        }();
        if (cor)
            aplicaFormato([c = *cor](QTextCharFormat& f) { f.setForeground(c); });
    });
    // Made checkable after creation, because mostraFormato sets these actions from the cursor and
    // the formatting lambdas read their state.
    for (const char* nome : {"Negrito1", "Italico1", "Sublinhado1", "Esquerda1", "Centro1", "Direita1"})
        acoes_.value(QString::fromLatin1(nome))->setCheckable(true);
    const auto icone = [this](const char* nome, QStyle::StandardPixmap p) {
        acoes_.value(QString::fromLatin1(nome))->setIcon(style()->standardIcon(p));
    };
    icone("Abrir1", QStyle::SP_DialogOpenButton);
    icone("Salvar1", QStyle::SP_DialogSaveButton);
    icone("Sair1", QStyle::SP_DialogCloseButton);
    acao(QStringLiteral("Negrito1"))->setIcon(iconeLetra(QStringLiteral("N"), true, false, false));
    acao(QStringLiteral("Italico1"))->setIcon(iconeLetra(QStringLiteral("I"), false, true, false));
    acao(QStringLiteral("Sublinhado1"))->setIcon(iconeLetra(QStringLiteral("S"), false, false, true));
    // Only the colour action gets a bar, drawn in red.
    acao(QStringLiteral("Cor1"))->setIcon(iconeLetra(QStringLiteral("A"), true, false, false, Qt::red));
    acao(QStringLiteral("Esquerda1"))->setIcon(iconeAlinhamento(Qt::AlignLeft));
    acao(QStringLiteral("Centro1"))->setIcon(iconeAlinhamento(Qt::AlignHCenter));
    acao(QStringLiteral("Direita1"))->setIcon(iconeAlinhamento(Qt::AlignRight));

    auto* menus = new QMenuBar(this);
    QMenu* arquivo = menus->addMenu(QStringLiteral("Arquivo"));
    arquivo->addActions({acao(QStringLiteral("Abrir1")), acao(QStringLiteral("Salvar1")),
                         acao(QStringLiteral("Salvarcomo1"))});
    arquivo->addSeparator();
    arquivo->addAction(acao(QStringLiteral("Sair1")));
    QMenu* editar = menus->addMenu(QStringLiteral("Editar"));
    editar->addActions({acao(QStringLiteral("Copiar1")), acao(QStringLiteral("Colar1")),
                        acao(QStringLiteral("Selecionartudo1"))});
    editar->addSeparator();
    editar->addAction(acao(QStringLiteral("Localizar1")));
    QMenu* justificar = menus->addMenu(QStringLiteral("Formatar"))->addMenu(QStringLiteral("Justificar"));
    const QList<QAction*> alinhamentos{acao(QStringLiteral("Esquerda1")), acao(QStringLiteral("Centro1")),
                                       acao(QStringLiteral("Direita1"))};
    justificar->addActions(alinhamentos);
    // Rebuilt by montaAutoTexto on every carrega.
    autoTexto_ = menus->addMenu(QStringLiteral("Inserir"))->addMenu(QStringLiteral("Auto texto"));
    autoTexto_->setObjectName(QStringLiteral("Autotexto1"));

    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("ToolBar1"));
    barra->setMovable(false);
    barra->addActions({acao(QStringLiteral("Abrir1")), acao(QStringLiteral("Salvar1"))});
    barra->addSeparator();
    fontes_ = new QFontComboBox(barra);
    fontes_->setObjectName(QStringLiteral("Fonte"));
    fontes_->setToolTip(QStringLiteral("Fonte"));
    barra->addWidget(fontes_);
    tamanhos_ = new QComboBox(barra);
    tamanhos_->setObjectName(QStringLiteral("TamanhoFonte"));
    tamanhos_->setToolTip(QStringLiteral("Tamanho da Fonte"));
    // Editable, so any size can be typed; the handler ignores text that does not parse.
    tamanhos_->setEditable(true);
    for (int t : {8, 10, 12, 14, 16, 18, 20, 22, 24, 28, 32, 38, 42, 48, 56, 72})
        tamanhos_->addItem(QString::number(t));
    barra->addWidget(tamanhos_);
    barra->addSeparator();
    barra->addActions({acao(QStringLiteral("Negrito1")), acao(QStringLiteral("Italico1")),
                       acao(QStringLiteral("Sublinhado1"))});
    barra->addSeparator();
    barra->addActions(alinhamentos);
    barra->addAction(acao(QStringLiteral("Cor1")));
    barra->addSeparator();
    barra->addAction(acao(QStringLiteral("Sair1")));

    auto* l = new QVBoxLayout(this);
    l->setMenuBar(menus);
    l->setContentsMargins(4, 0, 4, 4);
    l->addWidget(barra);
    l->addWidget(editor_, 1);

    // textActivated fires only when the user picks an entry, so the updates mostraFormato makes in
    // code do not reformat the text. Focus then goes back to the editor.
    connect(fontes_, &QFontComboBox::textActivated, this, [this](const QString& f) {
        aplicaFormato([f](QTextCharFormat& c) { c.setFontFamilies({f}); });
        editor_->setFocus();
    });
    // Example: "11.5" applies 11.5 points; "0", "-3" or "abc" change nothing but still return
    // focus to the editor.
    connect(tamanhos_, &QComboBox::textActivated, this, [this](const QString& t) {
        bool ok = false;
        const double p = t.toDouble(&ok);
        if (ok && p > 0)
            aplicaFormato([p](QTextCharFormat& c) { c.setFontPointSize(p); });
        editor_->setFocus();
    });
    // Both signals refresh the toolbar, because alignment can differ between paragraphs with the
    // same character format, and only cursorPositionChanged reports that move.
    connect(editor_, &QTextEdit::currentCharFormatChanged, this, [this] { mostraFormato(); });
    connect(editor_, &QTextEdit::cursorPositionChanged, this, [this] { mostraFormato(); });
    // Ties the Salvar action's enabled state to the document's modified flag.
    connect(editor_->document(), &QTextDocument::modificationChanged, this,
            [this](bool m) { modificacao(m); });
    // A new menu is built for each request and deleted after exec returns. The shared alignment
    // actions are only added to it, since the dialog is their parent.
    connect(editor_, &QWidget::customContextMenuRequested, this, [this, alinhamentos](const QPoint& p) {
        QMenu* m = editor_->createStandardContextMenu();
        m->addSeparator();
        m->addActions(alinhamentos);
        m->exec(editor_->viewport()->mapToGlobal(p));
        delete m;
    });
    // Salvar starts disabled.
    modificacao(false);
}

// The window-wide shortcut context, together with addAction on the dialog, lets Ctrl+S and the
// other keys work while focus is in the text.
QAction* TFrmEditor::cria(const QString& nome, const QString& texto, std::function<void()> f,
                          const QKeySequence& tecla) {
    auto* a = new QAction(texto, this);
    a->setObjectName(nome);
    if (!tecla.isEmpty()) {
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    connect(a, &QAction::triggered, this, std::move(f));
    acoes_.insert(nome, a);
    addAction(a);
    return a;
}

bool TFrmEditor::modificado() const {
    return editor_->document()->isModified();
}

void TFrmEditor::modificacao(bool sim) {
    acao(QStringLiteral("Salvar1"))->setEnabled(sim);
}

// Called by carrega. RTF detection picks the reader, and any other text becomes plain text.
// Clearing the modified flag and disabling Salvar makes the loaded text count as unchanged; the
// cursor goes to the start.
void TFrmEditor::defineTexto(const QString& texto) {
    QTextDocument* doc = editor_->document();
    doc->clear();
    if (LeitorRtf::ehRtf(texto))
        LeitorRtf::le(texto, *doc);
    else
        doc->setPlainText(texto);
    editor_->moveCursor(QTextCursor::Start);
    doc->setModified(false);
    modificacao(false);
    mostraFormato();
}

// Gives the document as RTF text; Salvar and SalvarComo use EscritorRtf::escreve's byte form
// instead.
QString TFrmEditor::textoRtf() const {
    return EscritorRtf::escreveTexto(*editor_->document());
}

// One query joins the object to its report to get the query text, and reads property 37 through a
// subquery, so an object without that property still yields a row, with a null third column. When
// no row matches, the kind keeps its earlier value and both texts stay empty. finish releases the
// query before montaAutoTexto and defineTexto run.
void TFrmEditor::carrega(qint64 idObjeto) {
    idObjeto_ = idObjeto;
    QSqlQuery q =
        Sql::executa(QStringLiteral("select o.idtipo, r.sql, (select p.valor from relpropriedades p where "
                                    "p.idobjeto=o.id and p.idtipo=37) from relobjetos o join relatorios r on "
                                    "r.id=o.idrelatorio where o.id=?"),
                     {idObjeto});
    QString sql, texto;
    if (q.next()) {
        tipoObjeto_ = q.value(0).toInt();
        sql = Sql::texto(q.value(1));
        texto = ObjetosRelatorio::texto(q.value(2).toByteArray());
    }
    q.finish();
    montaAutoTexto(sql);
    defineTexto(texto);
}

// CRLF line ends become LF before the text is split into lines for ExpandeSQL. Any Erro from
// expanding or describing the query leaves the menu empty, since it was already cleared. Example:
// a column cliente gives the entry <CLIENTE>, whose action inserts that tag as plain text at the
// cursor.
void TFrmEditor::montaAutoTexto(const QString& sql) {
    autoTexto_->clear();
    if (sql.trimmed().isEmpty())
        return;
    QStringList campos;
    try {
        const QStringList expandida = ExpandeSQL(
            QString(sql).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n')), true);
        // Only the names of the fields are wanted: the statement is described, never run.
        for (const ColunaConsulta& c : ColunasConsulta::daConsulta(expandida.join(QLatin1Char('\n'))))
            campos << c.nome.toUpper();
    } catch (const Erro&) {
        return;
    }
    for (const QString& campo : std::as_const(campos)) {
        const QString tag = QLatin1Char('<') + campo + QLatin1Char('>');
        // Ampersands are doubled so the menu shows them instead of taking them as shortcut
        // markers; the inserted tag keeps single ones.
        QAction* a = autoTexto_->addAction(QString(tag).replace(QLatin1Char('&'), QLatin1String("&&")));
        a->setToolTip(campo);
        a->setStatusTip(campo);
        a->setData(tag);
        connect(a, &QAction::triggered, this, [this, tag] { editor_->insertPlainText(tag); });
    }
}

// The format carries only the property muda sets, so merging leaves every other property as it
// was. Without a selection the word under the cursor changes; for example, with the cursor inside
// casa, Negrito makes the whole word bold. Merging into the current format also makes text typed
// next use the change.
void TFrmEditor::aplicaFormato(const std::function<void(QTextCharFormat&)>& muda) {
    QTextCursor c = editor_->textCursor();
    QTextCharFormat f;
    muda(f);
    if (!c.hasSelection())
        c.select(QTextCursor::WordUnderCursor);
    c.mergeCharFormat(f);
    editor_->mergeCurrentCharFormat(f);
    mostraFormato();
}

// Applies to the paragraph at the cursor or the paragraphs in the selection, then updates which
// alignment action is checked.
void TFrmEditor::alinha(Qt::Alignment a) {
    editor_->setAlignment(a);
    mostraFormato();
}

// Signals from both boxes are blocked while they are set from the cursor. A font size given in
// pixels, or not set, has no positive point size and shows as 10. Esquerda is checked whenever
// neither centre nor right is set, so justified text also shows as left.
void TFrmEditor::mostraFormato() {
    const QTextCharFormat f = editor_->currentCharFormat();
    const QFont fonte = f.font();
    const QSignalBlocker b1(fontes_), b2(tamanhos_);
    fontes_->setCurrentFont(fonte);
    tamanhos_->setEditText(QString::number(fonte.pointSizeF() > 0 ? fonte.pointSizeF() : 10));
    acao(QStringLiteral("Negrito1"))->setChecked(fonte.bold());
    acao(QStringLiteral("Italico1"))->setChecked(fonte.italic());
    acao(QStringLiteral("Sublinhado1"))->setChecked(fonte.underline());
    const Qt::Alignment a = editor_->alignment();
    acao(QStringLiteral("Esquerda1"))->setChecked(!(a & (Qt::AlignHCenter | Qt::AlignRight)));
    acao(QStringLiteral("Centro1"))->setChecked(bool(a & Qt::AlignHCenter));
    acao(QStringLiteral("Direita1"))->setChecked(bool(a & Qt::AlignRight));
}

// A cancelled dialog returns an empty name, and then nothing changes. A file that cannot be opened
// raises Erro with the path and the system's reason. RTF bytes go through the reader and all other
// bytes through textoDeArquivo. The loaded file counts as unchanged, so Salvar stays disabled
// until the next edit.
void TFrmEditor::Abrir() {
    PedidoArquivo p;
    p.titulo = QStringLiteral("Abrir");
    p.filtro = kFiltroAbrir;
    const QString arquivo = sessao().dialogos->abreArquivo(p);
    if (arquivo.isEmpty())
        return;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("Não foi possível abrir o arquivo ") + arquivo + QStringLiteral(": ") +
                   f.errorString());
    const QByteArray bytes = f.readAll();
    QTextDocument* doc = editor_->document();
    doc->clear();
    if (LeitorRtf::ehRtf(bytes))
        LeitorRtf::le(bytes, *doc);
    else
        doc->setPlainText(textoDeArquivo(bytes));
    editor_->moveCursor(QTextCursor::Start);
    doc->setModified(false);
    mostraFormato();
}

// Returns false and writes nothing when the text is unchanged or no object is loaded (idObjeto_ of
// 0 or less). If AddPropriedade returns 0 or less, Erro is raised and the document stays modified.
// On success, clearing the flag disables Salvar through modificationChanged.
bool TFrmEditor::Salvar() {
    if (!modificado() || idObjeto_ <= 0)
        return false;
    // A memo keeps plain text, a rich text its markup; other kinds keep the row without a value.
    QByteArray valor;
    if (tipoObjeto_ == kMemo)
        valor = ObjetosRelatorio::bytes(editor_->toPlainText());
    else if (tipoObjeto_ == kTextoRico)
        valor = EscritorRtf::escreve(*editor_->document());
    if (AddPropriedade(idObjeto_, 37, valor) <= 0)
        throw Erro(QStringLiteral("Não foi possível gravar o texto do objeto."));
    editor_->document()->setModified(false);
    return true;
}

// Always writes RTF, whatever the object's kind. A name without a suffix gets .rtf, so modelo
// becomes modelo.rtf, while modelo.txt is kept as typed. An existing file is truncated, and a file
// that cannot be opened raises Erro. The modified flag is not touched, so this does not replace
// Salvar.
void TFrmEditor::SalvarComo() {
    PedidoArquivo p;
    p.titulo = QStringLiteral("Salvar modelo");
    p.filtro = QStringLiteral("Arquivos RTF|*.rtf");
    QString arquivo = sessao().dialogos->salvaArquivo(p);
    if (arquivo.isEmpty())
        return;
    if (QFileInfo(arquivo).suffix().isEmpty())
        arquivo += QStringLiteral(".rtf");
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(": ") +
                   f.errorString());
    f.write(EscritorRtf::escreve(*editor_->document()));
}

void TFrmEditor::Localizar() {
    const auto texto =
        sessao().dialogos->pedeTexto(QStringLiteral("Localizar"), QStringLiteral("Localizar:"), ultimaBusca_);
    // Cancel and an empty entry both do nothing; otherwise the text becomes the default for the
    // next prompt.
    if (!texto || texto->isEmpty())
        return;
    ultimaBusca_ = *texto;
    // From the end of the selection, or from the start when nothing is selected; case counts.
    QTextCursor inicio = editor_->textCursor();
    if (!inicio.hasSelection())
        inicio.movePosition(QTextCursor::Start);
    const QTextCursor achado = editor_->document()->find(*texto, inicio, QTextDocument::FindCaseSensitively);
    // When nothing is found, the cursor and selection stay as they were. Found text becomes the
    // selection, so the next search continues after it.
    if (!achado.isNull())
        editor_->setTextCursor(achado);
}
