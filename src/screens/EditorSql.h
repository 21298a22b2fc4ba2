#pragma once

#include <QPlainTextEdit>

// The editor of stored SQL (export and import sources, report queries, the SQL window): coloured text,
// F3 repeats the last search (or opens the find box when nothing was searched yet), Ctrl+F opens the
// find box, Ctrl+R the replace box, Ctrl+Z undoes. The last texts searched for and replaced are kept
// while the program runs, for every editor. Searches ignore case and start after the selection.
class EditorSql : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit EditorSql(QWidget* pai = nullptr);

    static QString ultimaBusca();
    static QString ultimaTroca();

    // Selects the next occurrence after the selection; false when there is none.
    bool localiza(const QString& texto);
    // Replaces every occurrence, as one step of undo; returns how many.
    int substituiTodos(const QString& de, const QString& por);

    void abreBusca(bool substituir);
    void repeteBusca();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
