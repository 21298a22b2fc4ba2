/*
 * Gives a plain-text editor fixed-width, unwrapped text, SQL colouring and find/replace. The
 * search and replace texts live in two function-local statics shared by every editor, so the box
 * reopens with the previous texts. F3, Ctrl+F and Ctrl+R are routed to repeteBusca and abreBusca,
 * which run the box and then localiza or substituiTodos.
 */
#include "EditorSql.h"

#include "CaixaBuscaSql.h"
#include "RealceSql.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QTextBlock>

namespace {

QString& busca() {
    static QString b;
    return b;
}

QString& troca() {
    static QString t;
    return t;
}

} // namespace

EditorSql::EditorSql(QWidget* pai) : QPlainTextEdit(pai) {
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // The highlighter is parented to the document, which owns it.
    new RealceSql(document());
}

QString EditorSql::ultimaBusca() {
    return busca();
}

QString EditorSql::ultimaTroca() {
    return troca();
}

bool EditorSql::localiza(const QString& texto) {
    if (texto.isEmpty())
        return false;
    // The search goes forward from the current cursor, so repeated calls step through the matches;
    // it does not wrap back to the start.
    const QTextCursor achado = document()->find(texto, textCursor());
    if (achado.isNull())
        return false;
    setTextCursor(achado);
    return true;
}

int EditorSql::substituiTodos(const QString& de, const QString& por) {
    if (de.isEmpty())
        return 0;
    int n = 0;
    QTextCursor passo(document());
    passo.beginEditBlock();
    QTextCursor c(document());
    while (true) {
        // Each find starts from the cursor left by the previous insert, so replaced text is not
        // searched again: replacing "a" by "aa" still ends.
        c = document()->find(de, c);
        if (c.isNull())
            break;
        c.insertText(por);
        ++n;
    }
    passo.endEditBlock();
    return n;
}

void EditorSql::abreBusca(bool substituir) {
    // A selection seeds the box only for Find; Replace opens with the last search text.
    CaixaBuscaSql caixa(substituir, textCursor().hasSelection() && !substituir ? textCursor().selectedText() : busca(), troca(), this);
    if (caixa.exec() != QDialog::Accepted)
        return;
    busca() = caixa.busca();
    if (substituir)
        troca() = caixa.troca();
    switch (caixa.acao()) {
    case CaixaBuscaSql::Acao::Localizar:
        localiza(busca());
        break;
    case CaixaBuscaSql::Acao::Substituir:
        // The selection is replaced only if it equals the search text ignoring case, that is, if
        // it is a previous match. The next match is then selected.
        if (textCursor().hasSelection() && textCursor().selectedText().compare(busca(), Qt::CaseInsensitive) == 0)
            textCursor().insertText(troca());
        localiza(busca());
        break;
    case CaixaBuscaSql::Acao::SubstituirTodos:
        substituiTodos(busca(), troca());
        break;
    case CaixaBuscaSql::Acao::Nenhuma:
        break;
    }
}

void EditorSql::repeteBusca() {
    if (busca().isEmpty())
        abreBusca(false);
    else
        localiza(busca());
}

void EditorSql::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F3 && e->modifiers() == Qt::NoModifier) {
        repeteBusca();
        return;
    }
    if (e->modifiers() == Qt::ControlModifier && (e->key() == Qt::Key_F || e->key() == Qt::Key_R)) {
        abreBusca(e->key() == Qt::Key_R);
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}
